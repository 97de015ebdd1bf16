// Loads the per-level assets of one kind ("CardData/<name>.json") by the names the levels give,
// each name once however many levels share it, into the configuration's table of that kind.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/data/DataFaults.h"
#include "game/config/ConfigFileReader.h"
#include "game/config/ConfigPaths.h"

namespace game {

template <class T>
class LevelAssetTable {
public:
    // Reads one asset file's JSON into the record; whether it went without a fault.
    using Read = bool (*)(const ConfigNode&, T&);

    LevelAssetTable(const ConfigPaths& paths, engine::DataFaults& faults, std::string_view kind, Read read,
                    std::map<std::string, std::shared_ptr<const T>>& loaded)
        : paths_(paths), faults_(faults), kind_(kind), read_(read), loaded_(loaded) {}

    // The asset `name` that levels[levelIndex].<field> refers to; null when it cannot be used,
    // with its fault reported: a missing file at the reference, anything else in the file (once).
    // An empty name is a reference that is faulty itself and already reported.
    std::shared_ptr<const T> Get(const std::string& name, std::size_t levelIndex, std::string_view field) {
        if (name.empty()) return nullptr;
        const std::string path = paths_.LevelAsset(kind_, name);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            faults_.Add(paths_.File("LevelData.json"), "levels[" + std::to_string(levelIndex) + "]." + std::string(field),
                        "names \"" + name + "\", but there is no file " + path);
            return nullptr;
        }
        if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
        if (failed_.count(name)) return nullptr;
        auto document = ConfigFileReader::Read(path, faults_);
        T asset;
        if (!document || !read_(ConfigNode::Root(*document, path, faults_), asset)) {
            failed_.insert(name);
            return nullptr;
        }
        auto shared = std::make_shared<const T>(std::move(asset));
        loaded_.emplace(name, shared);
        return shared;
    }

private:
    const ConfigPaths& paths_;
    engine::DataFaults& faults_;
    std::string_view kind_;
    Read read_;
    std::map<std::string, std::shared_ptr<const T>>& loaded_;
    std::set<std::string> failed_;
};

}  // namespace game
