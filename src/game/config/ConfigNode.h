// One value of a parsed configuration file, at its path inside the file ("waves[1].waveEnemies").
// The readers copy the value into a record field when it has the right type and range, and
// otherwise add one fault naming the file, the path and what is wrong; they never throw. An
// absent field is a node without a value: reading it reports "is missing".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigFaults.h"
#include "game/config/Counted.h"
#include "game/config/EnumNames.h"
#include "game/config/NumberLimits.h"

namespace game {

class ConfigNode {
public:
    using Json = nlohmann::ordered_json;

    enum class TextRule {
        Any,
        NonEmpty,
        // A plain file name: letters, digits, '_' and '-' only (it becomes part of a file path).
        AssetName,
    };

    // The fields of an object node. Asking for a field marks it as known; the fields that were
    // never asked for are reported as unknown when the object has been read.
    class Fields {
    public:
        explicit Fields(const ConfigNode& object) : object_(object) {}
        ConfigNode operator[](std::string_view name);
        // Other fields are welcome (a file that other readers share).
        void AllowUnknown() { allowUnknown_ = true; }
        void ReportUnknown() const;

    private:
        const ConfigNode& object_;
        std::vector<std::string> known_;
        bool allowUnknown_ = false;
    };

    ConfigNode(const Json* value, std::string path, std::string_view file, ConfigFaults& faults)
        : value_(value), path_(std::move(path)), file_(file), faults_(&faults) {}
    static ConfigNode Root(const Json& document, std::string_view file, ConfigFaults& faults) {
        return ConfigNode(&document, "", file, faults);
    }

    const std::string& Path() const { return path_; }
    std::string_view File() const { return file_; }
    bool IsPresent() const { return value_ != nullptr; }
    // Adds a fault at this node's place.
    void Fault(std::string_view what) const { faults_->Add(file_, path_, what); }

    // Each reader returns whether the value was read without a fault.
    bool Int(int& out, const NumberLimits& limits = {}) const;
    bool Float(float& out, const NumberLimits& limits = {}) const;
    bool Bool(bool& out) const;
    bool Text(std::string& out, TextRule rule = TextRule::Any) const;

    // An enumeration written by name.
    template <class E>
    bool Enum(E& out) const {
        const std::string typeName = WithArticle(EnumTypeName<E>()) + " name";
        if (!Expect(value_ && value_->is_string(), typeName)) return false;
        if (auto v = EnumFromName<E>(value_->get<std::string>())) {
            out = *v;
            return true;
        }
        std::string what = "is " + Shown() + ", not " + typeName;
        if (EnumCount<E>() <= 6) {
            what += " (one of ";
            for (int i = 0; i < EnumCount<E>(); ++i) {
                if (i) what += ", ";
                what += EnumNames<E>::names[static_cast<std::size_t>(i)];
            }
            what += ")";
        }
        Fault(what);
        return false;
    }

    // A list; `readElement(const ConfigNode& element, T& into)` reads each element into a new
    // entry. Entries that have faults are kept (with what could be read) so that later entries
    // keep their positions.
    template <class T, class ReadElement>
    bool List(std::vector<T>& out, ReadElement&& readElement, std::size_t minCount = 0) const {
        if (!Expect(value_ && value_->is_array(), "a list")) return false;
        const std::size_t before = faults_->Count();
        out.clear();
        out.reserve(value_->size());
        for (std::size_t i = 0; i < value_->size(); ++i) {
            out.emplace_back();
            readElement(Element(i), out.back());
        }
        if (out.size() < minCount)
            Fault((out.empty() ? std::string("is empty") : "has " + Counted(out.size(), "entry", "entries")) +
                  ", must have at least " + Counted(minCount, "entry", "entries"));
        return faults_->Count() == before;
    }

    // An object; `readFields(ConfigNode::Fields& fields, T& into)` reads its fields.
    template <class T, class ReadFields>
    bool Object(T& out, ReadFields&& readFields) const {
        if (!Expect(value_ && value_->is_object(), "an object")) return false;
        const std::size_t before = faults_->Count();
        Fields fields(*this);
        readFields(fields, out);
        fields.ReportUnknown();
        return faults_->Count() == before;
    }

    ConfigNode Element(std::size_t index) const;

private:
    // True when `ok`; otherwise reports that the value is missing or what it must be.
    bool Expect(bool ok, const std::string& mustBe) const;
    // The value as JSON text, shortened for messages.
    std::string Shown() const;
    // "a SoldierType", "an UpgradeType".
    static std::string WithArticle(std::string_view word);

    const Json* value_;
    std::string path_;
    std::string_view file_;
    ConfigFaults* faults_;
};

}  // namespace game
