/*
 * Turns JSON request bodies into typed requests, or into a WireError with an HTTP status, a short
 * code and a message. Each parser hands its body to ParseObject, which bounds the size and refuses
 * unknown keys, then reads single fields through ReadInt and ReadString or checks them in place.
 * The first problem found ends the parse, so a caller gets either a complete request or one error.
 * Nothing is kept between calls.
 */
#include "server/Wire.h"

#include <nlohmann/json.hpp>

namespace srv {

using nlohmann::json;

namespace {

WireError Err(int status, std::string code, std::string message) {
    return WireError{status, std::move(code), std::move(message)};
}

// Parses an object body; refuses keys outside `allowed`.
std::variant<json, WireError> ParseObject(std::string_view body,
                                          std::initializer_list<std::string_view> allowed) {
    // The size is tested before parsing so that an oversized body costs no JSON work.
    if (body.size() > kMaxBodyBytes) return Err(413, "body_too_large", "the body is larger than 16 KiB");
    // With exceptions switched off, nlohmann reports bad syntax as a discarded value, which has to
    // be tested before any other use of j.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) return Err(400, "malformed_json", "the body is not valid JSON");
    if (!j.is_object()) return Err(400, "wrong_type", "the body must be a JSON object");
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (auto a : allowed) ok = ok || key == a;
        if (!ok) return Err(400, "unknown_field", "unknown field '" + key.substr(0, 64) + "'");
    }
    return j;
}

bool IsInt(const json& v) {
    return v.is_number_integer();
}

// An absent field is no error here: `out` stays unset and the caller decides whether it was
// required. A present null is a wrong type, and so is 1.0, because nlohmann stores it as a float.
std::optional<WireError> ReadInt(const json& j, const char* name, int64_t lo, int64_t hi,
                                 std::optional<int64_t>& out) {
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    if (!IsInt(*it)) return Err(400, "wrong_type", std::string(name) + " must be an integer");
    // nlohmann keeps non-negative literals as unsigned. Without this test 18446744073709551615
    // would become -1 in the conversion below, and a range with a negative `lo` could accept it.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
        return Err(400, "out_of_range", std::string(name) + " is out of range");
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) return Err(400, "out_of_range", std::string(name) + " is out of range");
    out = v;
    return std::nullopt;
}

// With `nameRules` the text may be free-form and even empty; without it the text must be a
// non-empty id. A missing optional field leaves `out` as the caller set it, so a caller that must
// tell absent from empty has to look the key up itself.
std::optional<WireError> ReadString(const json& j, const char* name, bool required, std::size_t maxBytes,
                                    bool nameRules, std::string& out) {
    auto it = j.find(name);
    if (it == j.end()) {
        if (required) return Err(400, "missing_field", std::string(name) + " is required");
        return std::nullopt;
    }
    if (!it->is_string()) return Err(400, "wrong_type", std::string(name) + " must be a string");
    const auto& s = it->get_ref<const std::string&>();
    const bool ok = nameRules ? IsCleanName(s, maxBytes) : IsToken(s, maxBytes);
    if (!ok) return Err(400, "out_of_range", std::string(name) + " has a bad length or characters");
    out = s;
    return std::nullopt;
}

}  // namespace

// Refuses ASCII control characters and counts bytes, not characters. An empty string passes. The
// loop variable is unsigned because UTF-8 bytes from 0x80 up would be negative in a signed char,
// and accented names would then fail the `c < 0x20` test.
bool IsCleanName(std::string_view s, std::size_t maxBytes) {
    if (s.size() > maxBytes) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// The ranges are spelled out instead of calling isalnum, whose answer depends on the locale.
// Unlike IsCleanName, this refuses an empty string.
bool IsToken(std::string_view s, std::size_t maxBytes) {
    if (s.empty() || s.size() > maxBytes) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// Works in two passes: all keys are checked first, then the known ones are read. Fields the client
// left out stay unset in the result, and an empty "fields" object is accepted as a write that sets
// nothing.
std::variant<DocumentWrite, WireError> ParseDocumentWrite(std::string_view body) {
    auto top = ParseObject(body, {"fields"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    const json& root = std::get<json>(top);
    auto f = root.find("fields");
    if (f == root.end()) return Err(400, "missing_field", "fields is required");
    if (!f->is_object()) return Err(400, "wrong_type", "fields must be an object");
    DocumentWrite w;
    for (const auto& [key, value] : f->items()) {
        // rfind with position 0 is a prefix test. It comes before the list of known keys so that a
        // lastWeek field gets a 403 rather than the 400 for unknown ones.
        if (key.rfind("lastWeek", 0) == 0)
            return Err(403, "server_field", key.substr(0, 64) + " is written by the weekly close only");
        if (key != "playerName" && key != "weeklyTier" && key != "weeklyScore" && key != "allTimeScore" &&
            key != "costumeIDs" && key != "isWeeklyReset")
            return Err(400, "unknown_field", "unknown field '" + key.substr(0, 64) + "'");
    }
    // The key is looked up here because ReadString reports no error both for an absent name and
    // for a valid one. Only a name that was sent, "" included, gets assigned.
    if (auto it = f->find("playerName"); it != f->end()) {
        std::string name;
        if (auto e = ReadString(*f, "playerName", false, kMaxNameBytes, true, name)) return *e;
        w.playerName = std::move(name);
    }
    if (auto e = ReadInt(*f, "weeklyTier", 1, kDefaultTier, w.weeklyTier)) return *e;
    if (auto e = ReadInt(*f, "weeklyScore", 0, kMaxScore, w.weeklyScore)) return *e;
    if (auto e = ReadInt(*f, "allTimeScore", 0, kMaxScore, w.allTimeScore)) return *e;
    if (auto it = f->find("costumeIDs"); it != f->end()) {
        if (!it->is_array()) return Err(400, "wrong_type", "costumeIDs must be an array of integers");
        if (it->size() > kMaxCostumeIds) return Err(400, "out_of_range", "costumeIDs has too many elements");
        std::vector<int64_t> ids;
        for (const auto& v : *it) {
            if (!IsInt(v)) return Err(400, "wrong_type", "costumeIDs must be an array of integers");
            // Each id is compared in the type nlohmann stored it in: 7 is unsigned and -1 is
            // signed. A huge unsigned id is thus refused before the conversion to int64_t could
            // wrap it.
            if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(kMaxCostumeId)
                                       : (v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxCostumeId))
                return Err(400, "out_of_range", "a costume id is out of range");
            ids.push_back(v.get<int64_t>());
        }
        w.costumeIDs = std::move(ids);
    }
    if (auto it = f->find("isWeeklyReset"); it != f->end()) {
        if (!it->is_boolean()) return Err(400, "wrong_type", "isWeeklyReset must be a boolean");
        // Clients may clear the flag but not raise it: false is stored, true ends in a 403.
        if (it->get<bool>()) return Err(403, "server_field", "only the weekly close sets isWeeklyReset");
        w.isWeeklyReset = false;
    }
    return w;
}

std::variant<AccountCreate, WireError> ParseAccountCreate(std::string_view body) {
    // No body at all means the same as {}: an account without a display name. ParseObject would
    // answer malformed_json for it.
    if (body.empty()) return AccountCreate{};
    auto top = ParseObject(body, {"displayName"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    AccountCreate a;
    std::string name;
    if (auto e = ReadString(std::get<json>(top), "displayName", false, kMaxNameBytes, true, name)) return *e;
    // displayName is set only when the key was sent, which keeps an absent name apart from an
    // empty one.
    if (std::get<json>(top).contains("displayName")) a.displayName = std::move(name);
    return a;
}

std::variant<DeviceSignIn, WireError> ParseDeviceSignIn(std::string_view body) {
    auto top = ParseObject(body, {"playerId", "deviceKey"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    DeviceSignIn d;
    if (auto e = ReadString(std::get<json>(top), "playerId", true, 64, false, d.playerId)) return *e;
    if (auto e = ReadString(std::get<json>(top), "deviceKey", true, 128, false, d.deviceKey)) return *e;
    return d;
}

std::variant<ScoreReport, WireError> ParseScoreReport(std::string_view body) {
    auto top = ParseObject(body, {"score"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    std::optional<int64_t> s;
    if (auto e = ReadInt(std::get<json>(top), "score", 0, kMaxScore, s)) return *e;
    // The optional tells a missing score from a score of 0, which is valid.
    if (!s) return Err(400, "missing_field", "score is required");
    return ScoreReport{*s};
}

// Both kinds of grant end up in `secret`, and `refresh` tells which kind it is. ParseObject has to
// allow the keys of both, so each branch refuses the key that belongs to the other.
std::variant<TokenGrant, WireError> ParseTokenGrant(std::string_view body) {
    auto top = ParseObject(body, {"grantType", "code", "refreshToken"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    const json& j = std::get<json>(top);
    std::string type;
    if (auto e = ReadString(j, "grantType", true, 32, false, type)) return *e;
    TokenGrant g;
    if (type == "gameServicesCode") {
        if (j.contains("refreshToken"))
            return Err(400, "unknown_field", "refreshToken does not go with a code");
        if (auto e = ReadString(j, "code", true, 128, false, g.secret)) return *e;
    } else if (type == "refreshToken") {
        if (j.contains("code")) return Err(400, "unknown_field", "code does not go with a refresh token");
        g.refresh = true;
        if (auto e = ReadString(j, "refreshToken", true, 128, false, g.secret)) return *e;
    } else {
        return Err(400, "out_of_range", "grantType must be gameServicesCode or refreshToken");
    }
    return g;
}

std::variant<DeviceRegister, WireError> ParseDeviceRegister(std::string_view body) {
    auto top = ParseObject(body, {"platform"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    DeviceRegister d;
    if (auto e = ReadString(std::get<json>(top), "platform", true, 16, false, d.platform)) return *e;
    // The comparison is case-sensitive: "iOS" passes the character check above but is refused
    // here.
    if (d.platform != "android" && d.platform != "ios" && d.platform != "web" && d.platform != "desktop")
        return Err(400, "out_of_range", "platform must be android, ios, web or desktop");
    return d;
}

std::variant<PushSend, WireError> ParsePushSend(std::string_view body) {
    auto top = ParseObject(body, {"deviceId", "from", "title", "body", "data"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    const json& j = std::get<json>(top);
    PushSend p;
    if (auto e = ReadString(j, "deviceId", true, 64, false, p.deviceId)) return *e;
    if (auto e = ReadString(j, "from", true, kMaxNameBytes, true, p.from)) return *e;
    if (auto e = ReadString(j, "title", false, kMaxPushTitleBytes, true, p.title)) return *e;
    if (auto e = ReadString(j, "body", false, kMaxPushBodyBytes, true, p.body)) return *e;
    // dataJson holds the text of a JSON object even when the client sent no data.
    p.dataJson = "{}";
    if (auto it = j.find("data"); it != j.end()) {
        if (!it->is_object()) return Err(400, "wrong_type", "data must be an object of texts");
        for (const auto& [k, v] : it->items())
            if (!IsToken(k, 64) || !v.is_string())
                return Err(400, "wrong_type", "data must map ids to texts");
        p.dataJson = it->dump();
        // The limit applies to the text as dumped again, without the client's spacing: { "a" : "b"
        // } counts as the 9 bytes of {"a":"b"}.
        if (p.dataJson.size() > kMaxPushDataBytes)
            return Err(400, "out_of_range", "data is larger than 2 KiB");
    }
    return p;
}

// Checks the whole batch down to the single parameter before building the result, so one bad event
// refuses all of them.
std::variant<AnalyticsBatch, WireError> ParseAnalyticsBatch(std::string_view body) {
    auto top = ParseObject(body, {"batch", "ts", "events"});
    if (auto* e = std::get_if<WireError>(&top)) return *e;
    const json& j = std::get<json>(top);
    std::optional<int64_t> batch, ts;
    if (auto e = ReadInt(j, "batch", 1, INT64_MAX, batch)) return *e;
    if (auto e = ReadInt(j, "ts", 0, 100LL * 365 * 86400 * 100, ts)) return *e;
    if (!batch || !ts) return Err(400, "missing_field", "batch and ts are required");
    auto ev = j.find("events");
    if (ev == j.end()) return Err(400, "missing_field", "events is required");
    if (!ev->is_array()) return Err(400, "wrong_type", "events must be an array");
    if (ev->empty()) return Err(400, "out_of_range", "a batch holds at least one event");
    if (ev->size() > kMaxBatchEvents) return Err(413, "batch_too_large", "a batch holds at most 100 events");
    for (const auto& e : *ev) {
        if (!e.is_object()) return Err(400, "wrong_type", "an event must be an object");
        // Unknown keys are refused first; the lookups below then make sure that both known ones
        // are there.
        for (const auto& [k, v] : e.items())
            if (k != "name" && k != "params")
                return Err(400, "unknown_field", "unknown event field '" + k.substr(0, 64) + "'");
        auto name = e.find("name");
        auto params = e.find("params");
        if (name == e.end() || !name->is_string() || !IsToken(name->get_ref<const std::string&>(), 64))
            return Err(400, "wrong_type", "an event needs a name of letters, digits and _");
        if (params == e.end() || !params->is_array())
            return Err(400, "wrong_type", "an event needs a params array");
        if (params->size() > kMaxEventParams)
            return Err(400, "out_of_range", "an event has at most 25 parameters");
        for (const auto& p : *params) {
            // Three members with these three names present leave no room for a fourth. The test
            // must come before the reads below, because operator[] on a const json is undefined
            // for a missing key.
            if (!p.is_object() || p.size() != 3 || !p.contains("name") || !p.contains("type") ||
                !p.contains("value"))
                return Err(400, "wrong_type", "a parameter is {name, type, value}");
            const json& pn = p["name"];
            const json& pt = p["type"];
            const json& pv = p["value"];
            if (!pn.is_string() || !IsToken(pn.get_ref<const std::string&>(), 64) || !pt.is_string())
                return Err(400, "wrong_type", "a parameter name is letters, digits and _");
            const std::string& type = pt.get_ref<const std::string&>();
            // A "double" may arrive as 3 as well as 3.5, and also as null, which is how nlohmann
            // writes NaN and infinity. An unknown type matches no line and is refused.
            const bool ok = (type == "integer" && pv.is_number_integer()) ||
                            (type == "double" && (pv.is_number() || pv.is_null())) ||
                            (type == "text" && pv.is_string() &&
                             IsCleanName(pv.get_ref<const std::string&>(), kMaxAnalyticsText));
            if (!ok) return Err(400, "wrong_type", "a parameter's value does not match its type");
        }
    }
    AnalyticsBatch b;
    b.batch = *batch;
    b.ts = *ts;
    b.events = ev->size();
    // The events are written out again from the parsed value. This json type sorts object keys, so
    // the stored text does not depend on the client's key order or spacing.
    b.eventsJson = ev->dump();
    return b;
}

}  // namespace srv
