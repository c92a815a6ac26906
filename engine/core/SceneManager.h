#pragma once
// Scenes by build index and name: a registry of builders, loads applied at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous load; isDone once the scene is built.
class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0.0f;  // 0..1
    // Called once the load is done.
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // ---- Static access through the current engine (what game code calls). ----
    // Registers the builder of a scene (build indices start at 0; names are unique).
    static void Register(int buildIndex, std::string name, Builder builder);
    // Queues a load, applied at the end of this frame after destroys; unknown scenes log an error.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static int sceneCount();  // loaded scenes, the persistent one excluded
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCountInBuildSettings();
    struct RegisteredScene {
        int buildIndex;
        std::string name;
    };
    // Every registered scene, in build-index order.
    static std::vector<RegisteredScene> GetRegisteredScenes();

    // ---- Engine side. ----
    // Builds a registered scene now, between frames (start-up, tests); false for unknown ones.
    // Refused inside a frame, where it would skip the frame order: game code uses LoadScene.
    bool LoadNow(int buildIndex, LoadSceneMode mode);
    bool LoadNow(const std::string& name, LoadSceneMode mode);
    void ApplyPendingLoads();
    bool hasPendingLoad() const { return !pending_.empty(); }
    Scene& persistent() { return *persistent_; }
    Scene& active();
    // The scene new root objects go into: the one being built, else the active scene.
    Scene& target();
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
    void UnloadAll();  // engine shutdown: every scene, the persistent one last
    // Moves a root object and its tree into the persistent scene.
    void MoveToPersistent(GameObject& root);
    // Moves a root object from its scene to another scene's roots (or detaches it for reparenting).
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Pending {
        const Entry* entry;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        std::string unloadName;  // an unload when entry is null
    };
    const Entry* FindEntry(int buildIndex) const;
    const Entry* FindEntry(const std::string& name) const;
    void Queue(const Entry* entry, int index, const std::string& name, LoadSceneMode mode,
               std::shared_ptr<AsyncOperation> op);
    void Build(const Entry& entry, LoadSceneMode mode);
    bool RefuseInFrame() const;
    void Unload(Scene& scene);

    Engine& engine_;
    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace eng
