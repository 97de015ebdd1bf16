// A panel kept in a layout file of its own (assets/scenes/<Panel>.json, an "elements" list), built
// into the scene's "Canvas", and the lookups its builder makes under the canvas: a missing element
// or component is a fault naming the layout file and the path.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace scenes {

class SceneAssets;

class PanelLayout {
public:
    // Builds every element of `file` ("scenes/OptionsPanel.json") into the canvas; Built() is false
    // when the canvas or the file is missing or the file has no element list (faults in `errors`).
    PanelLayout(engine::Scene& scene, const SceneAssets& assets, const char* file, std::vector<std::string>& errors);

    bool Built() const { return built_; }
    const std::string& Where() const { return where_; }
    engine::GameObject& Canvas() const { return *canvas_; }
    const nlohmann::json* Document() const { return document_; }

    engine::GameObject* Object(const std::string& path);
    template <class T>
    T* Get(const std::string& path, const char* what) {
        engine::GameObject* o = Object(path);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) errors_.push_back(where_ + ": " + path + ": needs " + what);
        return c;
    }
    void Fault(const std::string& path, const std::string& what) { errors_.push_back(where_ + ": " + path + ": " + what); }

private:
    engine::GameObject* canvas_ = nullptr;
    const nlohmann::json* document_ = nullptr;
    std::string where_;
    std::vector<std::string>& errors_;
    bool built_ = false;
};

}  // namespace scenes
