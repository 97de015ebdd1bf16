// A headless engine over a temporary data directory in which a test creates a saver on a scene
// object (running its creation step, as the game's scenes do) and looks at the files it leaves.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace test {

class SaverFixture : public EngineFixture {
public:
    // A scene holding one object with the saver, loaded at once so the saver has been created.
    template <class Saver>
    Saver& Create() {
        Saver* saver = nullptr;
        Load([&saver](engine::Scene& scene) { saver = &scene.CreateObject("Savers").AddComponent<Saver>(); });
        return *saver;
    }
    // A file of the data directory by its plain name ("ArmyData.json").
    std::string Path(const std::string& name) const { return dir.File(name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
};

}  // namespace test
