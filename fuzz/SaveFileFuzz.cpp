// Fuzzes the lines of one save file (built three times: KR_SAVE_FILE 1 the army, 2 the dice store,
// 3 the upgrades). The input is the file in the data directory, read as its saver reads it: a line
// that is not a record is skipped (and reported to the trace), and every record read is written
// back and read again unchanged, as a checkpoint saves and loads it.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "game/persistence/ArmySaver.h"
#include "game/persistence/DiceStoreSaver.h"
#include "game/persistence/UpgradeSaver.h"

namespace {
#if KR_SAVE_FILE == 1
using Record = game::ArmySaver::ArmySaveData;
constexpr const char* kFileName = game::ArmySaver::SaveFileName;
// The second seed holds the largest finite float, a Windows line end and a blank last line.
const char* const kSeeds[] = {
    "{\"soldierType\":3,\"soldierPosition\":{\"x\":1.5,\"y\":0,\"z\":-2}}\n"
    "{\"soldierType\":0,\"soldierPosition\":{\"x\":-0.25,\"y\":0,\"z\":12}}\n",
    "{\"soldierType\":1,\"soldierPosition\":{\"x\":0.1,\"y\":1e-3,\"z\":3.4028235e38}}\r\n\n",
};
#elif KR_SAVE_FILE == 2
using Record = game::DiceStoreSaver::DiceStoreData;
constexpr const char* kFileName = game::DiceStoreSaver::SaveFileName;
// The second seed has both limits of a 32-bit int, a Windows line end and a record without its
// slotIndex.
const char* const kSeeds[] = {
    "{\"diceNumber\":4,\"slotIndex\":1}\n{\"diceNumber\":6,\"slotIndex\":0}\n",
    "{\"diceNumber\":2147483647,\"slotIndex\":-2147483648}\r\n{\"diceNumber\":1}\n",
};
#elif KR_SAVE_FILE == 3
using Record = game::UpgradeSaver::UpgradeSaveData;
constexpr const char* kFileName = game::UpgradeSaver::SaveFileName;
// The seeds mix lines with and without upgradesBought. 16777217 is the first whole number a 32-bit
// float cannot hold (it rounds to 16777216), and 1.17549435e-38 is the smallest normal one.
const char* const kSeeds[] = {
    "{\"soldierType\":2,\"healthAmount\":100,\"armourAmount\":0.1,\"damageAmount\":12.5,\"attackSpeed\":1}\n"
    "{\"soldierType\":0,\"healthAmount\":80,\"armourAmount\":0,\"damageAmount\":10,\"attackSpeed\":0.8}\n",
    "{\"soldierType\":5,\"healthAmount\":1e30,\"armourAmount\":-0.0,\"damageAmount\":1.17549435e-38,"
    "\"attackSpeed\":16777217}\n",
    "{\"soldierType\":1,\"healthAmount\":110,\"armourAmount\":0.5,\"damageAmount\":12,\"attackSpeed\":1.5,"
    "\"upgradesBought\":3}\n{\"soldierType\":0,\"healthAmount\":90,\"armourAmount\":0,\"damageAmount\":10,"
    "\"attackSpeed\":1,\"upgradesBought\":-1}\n",
    // Stats at the edges of their ranges and beyond them.
    "{\"soldierType\":1,\"healthAmount\":-10,\"armourAmount\":0,\"damageAmount\":1,\"attackSpeed\":0}\n"
    "{\"soldierType\":3,\"healthAmount\":100000,\"armourAmount\":10000,\"damageAmount\":0,\"attackSpeed\":0.1}\n"
    "{\"soldierType\":4,\"healthAmount\":1e-45,\"armourAmount\":10000.001,\"damageAmount\":-0,\"attackSpeed\":10}\n",
};
#else
#error "KR_SAVE_FILE must be 1, 2 or 3"
#endif

// What the runs share. The sink is declared before the runtime, so it is destroyed after the
// runtime whose trace was given its address.
struct Harness {
    std::ostringstream traceSink;
    engine::Runtime runtime{fuzz::ScratchFolder() + "/data"};
    std::string path;
    Harness() {
        // The folder has to exist before the first input is written: opening a file stream does
        // not create folders, and WriteFile aborts when it cannot write.
        runtime.files().EnsureDirectory();
        runtime.trace().SetSink(&traceSink);
        // Joined without a separator, so the data path has to bring its own.
        path = runtime.files().PersistentDataPath() + kFileName;
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::string& folder) {
        int n = 0;
        // The counter goes up before use, so the seeds are named lines1, lines2 and so on.
        for (const char* seed : kSeeds) fuzz::WriteSeed(folder, "lines" + std::to_string(++n), seed);
    });
    return 0;
}

// Takes the input through two round trips: each record through its own line of text, then all the
// lines through the file. Lines that gave no record are absent from the second trip, because only
// parsed records are written back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the rest. Its constructor calls ScratchFolder, so at
    // exit the harness is destroyed before the folder is removed.
    static Harness h;
    // Drops the trace text of the previous input, which would otherwise pile up in memory over a
    // long run.
    h.traceSink.str("");
    fuzz::WriteFile(h.path, fuzz::Bytes(data, size));
    auto& files = h.runtime.files();
    const auto lines = files.ReadAllLines(h.path);
    // This holds for empty input too: an empty file must read as a list of lines, not as a missing
    // file.
    fuzz::Expect(lines.has_value(), "the save file was written but reads as missing");
    const auto records = game::LineSaver::ParseLines<Record>(*lines);

    std::vector<std::string> written;
    // Lines are kept in the order of the records, so written[i] belongs to records[i] in the
    // checks below.
    for (const auto& r : records) written.push_back(r.ToJSON());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto again = Record::CreateFromJSON(written[i]);
        fuzz::Expect(again.has_value(), "a record's own line is refused: " + written[i]);
        fuzz::Expect(*again == records[i], "a record changes when saved and read: " + written[i]);
        // Comparing the text as well catches what equality can miss: 0 and -0 compare equal as
        // floats but can be written differently.
        fuzz::Expect(again->ToJSON() == written[i], "a record's line changes when read and saved: " + written[i]);
    }
    // When no record was read, this replaces the file with no lines at all, and the read below
    // must then give an empty list.
    fuzz::Expect(files.ReplaceAllLines(h.path, written), "the save file cannot be replaced");
    const auto reread = files.ReadAllLines(h.path);
    fuzz::Expect(reread && *reread == written, "the replaced save file reads back different lines");
    return 0;
}
