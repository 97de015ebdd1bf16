// One value of a parsed JSON data file, at its path inside the file ("waves[1].waveEnemies").
// The readers copy the value into a record field when it has the right type and range, and
// otherwise add one fault naming the file, the path and what is wrong; they never throw. An
// absent field is a node without a value: reading it reports "is missing", unless the field was
// asked for as optional, when reading it keeps the default already in the record field.
// One template serves both JSON object kinds of the JSON library (keys sorted, or in file order).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Counted.h"
#include "engine/data/DataFaults.h"
#include "engine/data/EnumNames.h"
#include "engine/data/NumberLimits.h"

namespace engine {

template <class JsonType>
class BasicJsonNode {
public:
    using Json = JsonType;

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
        explicit Fields(const BasicJsonNode& object) : object_(object) {}
        // A field that must be there.
        BasicJsonNode operator[](std::string_view name);
        // A field that may be left out: reading it then keeps the default.
        BasicJsonNode Optional(std::string_view name);
        // Other fields are welcome (a file that other readers share, or a format that never
        // refused them).
        void AllowUnknown() { allowUnknown_ = true; }
        void ReportUnknown() const;

    private:
        const BasicJsonNode& object_;
        std::vector<std::string> known_;
        bool allowUnknown_ = false;
    };

    BasicJsonNode(const Json* value, std::string path, std::string_view file, DataFaults& faults, bool optional = false)
        : value_(value), path_(std::move(path)), file_(file), faults_(&faults), optional_(optional) {}
    static BasicJsonNode Root(const Json& document, std::string_view file, DataFaults& faults) {
        return BasicJsonNode(&document, "", file, faults);
    }

    const std::string& Path() const { return path_; }
    std::string_view File() const { return file_; }
    DataFaults& Faults() const { return *faults_; }
    bool IsPresent() const { return value_ != nullptr; }
    // The JSON itself, for values of a shape of their own; null when absent.
    const Json* Value() const { return value_; }
    // The same value, named by another path in messages ("states.Idle" rather than "states[3]").
    BasicJsonNode WithPath(std::string path) const { return BasicJsonNode(value_, std::move(path), file_, *faults_, optional_); }
    // Adds a fault at this node's place.
    void Fault(std::string_view what) const { faults_->Add(file_, path_, what); }
    // True when `ok`; otherwise reports that the value is missing or what it must be ("is 3, must
    // be <mustBe>").
    bool Expect(bool ok, std::string_view mustBe) const;
    // The value as JSON text, shortened for messages.
    std::string Shown() const;

    // Each reader returns whether the value was read without a fault.
    bool Int(int& out, const NumberLimits& limits = {}) const;
    bool Float(float& out, const NumberLimits& limits = {}) const;
    bool Bool(bool& out) const;
    bool Text(std::string& out, TextRule rule = TextRule::Any) const;

    // An enumeration written by name.
    template <class E>
    bool Enum(E& out) const {
        if (Absent()) return true;
        const std::string typeName = WithArticle(EnumTypeName<E>()) + " name";
        if (!Expect(value_ && value_->is_string(), typeName)) return false;
        if (auto v = EnumFromName<E>(value_->template get<std::string>())) {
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

    // Calls `readElement(const BasicJsonNode& element)` with each element of a list.
    template <class ReadElement>
    bool Each(ReadElement&& readElement, std::string_view mustBe = "a list") const {
        if (Absent()) return true;
        if (!Expect(value_ && value_->is_array(), mustBe)) return false;
        const std::size_t before = faults_->Count();
        for (std::size_t i = 0; i < value_->size(); ++i) readElement(Element(i));
        return faults_->Count() == before;
    }

    // A list; `readElement(const BasicJsonNode& element, T& into)` reads each element into a new
    // entry. Entries that have faults are kept (with what could be read) so that later entries
    // keep their positions.
    template <class T, class ReadElement>
    bool List(std::vector<T>& out, ReadElement&& readElement, std::size_t minCount = 0) const {
        if (Absent()) return true;
        if (!Expect(value_ && value_->is_array(), "a list")) return false;
        const std::size_t before = faults_->Count();
        out.clear();
        out.reserve(value_->size());
        Each([&](const BasicJsonNode& element) {
            out.emplace_back();
            readElement(element, out.back());
        });
        if (out.size() < minCount)
            Fault((out.empty() ? std::string("is empty") : "has " + Counted(out.size(), "entry", "entries")) +
                  ", must have at least " + Counted(minCount, "entry", "entries"));
        return faults_->Count() == before;
    }

    // An object; `readFields(BasicJsonNode::Fields& fields, T& into)` reads its fields.
    template <class T, class ReadFields>
    bool Object(T& out, ReadFields&& readFields) const {
        if (Absent()) return true;
        if (!Expect(value_ && value_->is_object(), "an object")) return false;
        const std::size_t before = faults_->Count();
        Fields fields(*this);
        readFields(fields, out);
        fields.ReportUnknown();
        return faults_->Count() == before;
    }

    // An object of entries by name ("clips": {"Idle": {...}, "Walk": {...}}); calls
    // `readMember(const std::string& name, const BasicJsonNode& value)` with each, in the order of
    // the document.
    template <class ReadMember>
    bool Members(ReadMember&& readMember, std::string_view mustBe = "an object") const {
        if (Absent()) return true;
        if (!Expect(value_ && value_->is_object(), mustBe)) return false;
        const std::size_t before = faults_->Count();
        for (auto it = value_->begin(); it != value_->end(); ++it) readMember(it.key(), Member(it.key()));
        return faults_->Count() == before;
    }

    BasicJsonNode Element(std::size_t index) const;
    // The field `name` of an object node (absent when there is none), without marking it known.
    BasicJsonNode Member(std::string_view name) const;

private:
    // An optional field that was left out: its reader keeps the default.
    bool Absent() const { return optional_ && !value_; }
    // "a SoldierType", "an UpgradeType".
    static std::string WithArticle(std::string_view word);

    const Json* value_;
    std::string path_;
    std::string_view file_;
    DataFaults* faults_;
    bool optional_ = false;
};

extern template class BasicJsonNode<nlohmann::json>;
extern template class BasicJsonNode<nlohmann::ordered_json>;

// Nodes of documents whose objects keep their keys sorted, or in the order of the file.
using JsonNode = BasicJsonNode<nlohmann::json>;
using OrderedJsonNode = BasicJsonNode<nlohmann::ordered_json>;

}  // namespace engine
