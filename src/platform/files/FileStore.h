#pragma once
// Whole-file access inside one folder (normally the data folder). Names are relative paths such as
// "saves/slot1.json"; a name that is absolute, empty or has a ".." component is refused, so nothing
// built from a name can land outside the folder.
//
//   files::FileStore store(*files::DataFolder::ensure());
//   store.writeAtomic("saves/slot1.json", json);      // old or new content, never a mix
//   if (auto text = store.readText("saves/slot1.json")) parse(*text);
//
// Every refusal or failure is logged and reported through the return value.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace files {

class FileStore {
public:
    explicit FileStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The full path of `name`, or nothing when the name is refused.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    bool exists(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;

    // Writes a temporary file beside the target, flushes it to disk, renames it over the target and
    // flushes the folder, so after a crash the file holds either the old or the new content.
    // Creates missing sub-folders of the name, and removes the temporary files that writers of the
    // same name left when they were killed.
    bool writeAtomic(std::string_view name, std::string_view contents) const;

    // True when the file is gone afterwards, including when it never existed.
    bool remove(std::string_view name) const;

private:
    std::filesystem::path root_;
};

}  // namespace files
