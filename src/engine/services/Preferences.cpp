#include "engine/services/Preferences.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/DataFiles.h"
#include "engine/services/JsonRecord.h"
#include "engine/services/Trace.h"

namespace engine {

Preferences::Preferences(DataFiles& files, Trace* trace, std::string fileName)
    : files_(files), trace_(trace), path_(files.PersistentDataPath() + "/" + fileName) {}

bool Preferences::Load(std::string* message) {
    ints_.clear();
    floats_.clear();
    auto text = files_.ReadText(path_);
    if (!text) return true;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& [k, v] : j.at("ints").items()) ints_[k] = v.get<int>();
        for (auto& [k, v] : j.at("floats").items()) floats_[k] = v.get<float>();
        return true;
    } catch (const std::exception& e) {
        ints_.clear();
        floats_.clear();
        std::string aside = path_ + ".broken";
        std::rename(path_.c_str(), aside.c_str());
        if (message) *message = path_ + ": not a preference file (" + e.what() + "); kept as " + aside + ", starting with defaults";
        return false;
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(const std::string& key) const { return ints_.count(key) || floats_.count(key); }

void Preferences::SetInt(const std::string& key, int value) {
    floats_.erase(key);
    ints_[key] = value;
    Save();
    if (trace_) trace_->Emit("pref_set", {{"key", key}, {"value", value}});
}

void Preferences::SetFloat(const std::string& key, float value) {
    ints_.erase(key);
    floats_[key] = value;
    Save();
    if (trace_) trace_->Emit("pref_set", {{"key", key}, {"value", json::Float(value)}});
}

Preferences::Batch::~Batch() {
    if (--prefs_.batchDepth_ == 0 && prefs_.held_) prefs_.Write();
}

void Preferences::Save() {
    if (batchDepth_ > 0) {
        held_ = true;
        return;
    }
    Write();
}

void Preferences::Write() {
    held_ = false;
    nlohmann::ordered_json j;
    j["ints"] = nlohmann::ordered_json::object();
    j["floats"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : ints_) j["ints"][k] = v;
    for (auto& [k, v] : floats_) j["floats"][k] = json::Float(v);
    files_.ReplaceText(path_, j.dump(1) + "\n", false);
}

}  // namespace engine
