#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a whole file the game did not write itself (settings, the store, templates, the manifest)
// as bytes. Only a regular file is read, the open never blocks (a FIFO in its place would wait for
// a writer for ever), and a file larger than the caller's limit is refused before it is read, so
// a damaged or hostile file can neither hang start-up nor exhaust memory.
class RegularFile {
  public:
    enum class Status { Read, Missing, Denied, NotRegular, TooLarge, Failed };

    struct Result {
        Status State = Status::Failed;
        std::string Bytes;    // the content, when State is Read
        std::string Problem;  // why not, in a few words, when State is not Read
        bool Ok() const { return State == Status::Read; }
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace Engine
