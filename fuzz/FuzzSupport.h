// What the fuzz targets share: a scratch folder of their own (the only place a target writes), a
// copy of the shipped assets in it, a file of that copy replaced by the input for one run, the
// seeds each target writes from the shipped assets, and the stop for a real fault.
//
// A reader that refuses its input with a message is the expected outcome; only a crash, a
// sanitizer report or a broken promise checked with Expect ends a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder made once under $TMPDIR (or /tmp) for this process, removed at a normal exit.
const std::string& ScratchFolder();
// A copy of the shipped assets in the scratch folder, made on first use.
const std::string& AssetsCopy();
// The shipped assets themselves (read only).
std::string ShippedAssets();

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
// The files under `root` whose names end in ".json", as paths relative to it, sorted.
std::vector<std::string> JsonFiles(const std::string& root, const std::string& subfolder);

std::string_view Bytes(const std::uint8_t* data, std::size_t size);

// Stops the run on a broken promise: prints what and the input's size, then aborts.
void Expect(bool holds, const std::string& what);

// When KR_FUZZ_SEEDS names a folder, `write` fills it (with WriteSeed) and the process exits:
// scripts/fuzz.sh seeds each target's corpus this way. Call from LLVMFuzzerInitialize.
void WriteSeedsIfAsked(const std::function<void(const std::string& folder)>& write);
void WriteSeed(const std::string& folder, const std::string& name, std::string_view bytes);

// One file of the assets copy chosen by the input's first byte (modulo the number of files) and
// replaced by the rest of the input; the original comes back when the swap ends.
class FileSwap {
public:
    FileSwap(const std::string& root, const std::vector<std::string>& files, std::string_view input);
    ~FileSwap();
    FileSwap(const FileSwap&) = delete;
    FileSwap& operator=(const FileSwap&) = delete;

    // The seeds of such a target: for each file, its index byte followed by its shipped text.
    static void WriteSeeds(const std::string& folder, const std::string& root, const std::vector<std::string>& files);

private:
    std::string path_;
    std::string original_;
};

}  // namespace fuzz
