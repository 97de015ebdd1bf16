// The fuzz targets' scratch folder, assets copy, seeds and file swap.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fuzz {
namespace fs = std::filesystem;

namespace {
// Holds the scratch folder's path for ScratchFolder and RemoveScratch; an empty string means no
// folder has been made yet.
std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveScratch() {
    // Removal runs while the process exits, so a failure goes into the error code instead of being
    // thrown.
    std::error_code ec;
    if (!Folder().empty()) fs::remove_all(Folder(), ec);
}
}  // namespace

const std::string& ScratchFolder() {
    if (Folder().empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kr-fuzz-XXXXXX";
        // mkdtemp writes the folder's real name over the six X's, so it needs a writable buffer
        // that ends in a null character.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::perror("fuzz: cannot make a scratch folder");
            std::abort();
        }
        Folder() = name.data();
        // Registered after the first Folder() call has built the string. Exit handlers and static
        // destructors run in reverse order, so RemoveScratch still finds the path intact.
        std::atexit(RemoveScratch);
    }
    return Folder();
}

std::string ShippedAssets() { return KR_FUZZ_ASSETS; }

// The copy is made once per process and every run works in it, so whatever changes a file there
// must put it back before the next input.
const std::string& AssetsCopy() {
    static const std::string copy = [] {
        std::string to = ScratchFolder() + "/assets";
        fs::copy(ShippedAssets(), to, fs::copy_options::recursive);
        return to;
    }();
    return copy;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so the test below also catches a write that fails only at
    // that point, such as on a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> JsonFiles(const std::string& root, const std::string& subfolder) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(root) / subfolder))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(fs::relative(e.path(), root).generic_string());
    // Directory order is unspecified. Sorting lets an index byte written into a seed from the
    // shipped assets pick the same file in the copy.
    std::sort(files.begin(), files.end());
    return files;
}

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Expect(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::abort();
}

void WriteSeedsIfAsked(const std::function<void(const std::string& folder)>& write) {
    const char* folder = std::getenv("KR_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    fs::create_directories(folder);
    write(folder);
    // Leaves before any input is run; exit handlers still run, so a scratch folder made by then is
    // removed.
    std::exit(0);
}

void WriteSeed(const std::string& folder, const std::string& name, std::string_view bytes) {
    std::string file = name;
    // Keeps the seeds in one flat folder: "config/a.json" is written as "config_a.json".
    std::replace(file.begin(), file.end(), '/', '_');
    WriteFile(folder + "/" + file, bytes);
}

FileSwap::FileSwap(const std::string& root, const std::vector<std::string>& files, std::string_view input) {
    // The cast keeps bytes above 127 from becoming negative: with 12 files, byte 200 picks index
    // 8. Empty input picks the first file and leaves it empty. The list must not be empty, as the
    // modulo would then divide by zero.
    std::size_t index = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % files.size();
    if (!input.empty()) input.remove_prefix(1);
    path_ = root + "/" + files[index];
    // The original must be read before the write below truncates the file, since the destructor
    // restores from this string.
    original_ = ReadFile(path_);
    WriteFile(path_, input);
}

FileSwap::~FileSwap() { WriteFile(path_, original_); }

void FileSwap::WriteSeeds(const std::string& folder, const std::string& root, const std::vector<std::string>& files) {
    // One byte can name only 256 files, so later ones get no seed. Each index is below the file
    // count, so the modulo in the constructor gives back the same file.
    for (std::size_t i = 0; i < files.size() && i < 256; ++i)
        WriteSeed(folder, files[i], std::string(1, static_cast<char>(i)) + ReadFile(root + "/" + files[i]));
}

}  // namespace fuzz
