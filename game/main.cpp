// The game's entry point.
#include "engine/app/App.h"

int main(int argc, char** argv) {
    eng::AppSetup setup;
    return eng::App::Run(argc, argv, setup);
}
