// Programs kept across runs: what comes back is exactly what was stored for that key, and a file
// that is damaged in any way is refused, removed and then stored anew.
#include "app/ProgramBinaryCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/files/TempFolder.h"

namespace {

using app::ProgramBinaryCache;

TEST(ProgramBinaryCache, GivesBackWhatWasStoredForTheSameSourcesAndDriverOnly) {
    files::TempFolder temp;
    const ProgramBinaryCache cache(temp.path() / "shaders");
    const std::uint64_t key = ProgramBinaryCache::keyOf({"void main(){}", "out vec4 c;", "llvmpipe", "3.2"});
    EXPECT_FALSE(cache.load("mesh", key)) << "nothing stored yet";

    // The length is given because the second byte is zero: built from the bare literal, the string
    // would end after one byte.
    const std::string binary("\x01\x00\xffprogram", 10);
    ASSERT_TRUE(cache.store("mesh", key, {0x8741, binary}));
    const auto back = cache.load("mesh", key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, 0x8741u);
    EXPECT_EQ(back->bytes, binary);

    // Another source, another driver or the same text split differently is another key.
    for (const std::uint64_t other : {ProgramBinaryCache::keyOf({"void main(){ }", "out vec4 c;", "llvmpipe", "3.2"}),
                                      ProgramBinaryCache::keyOf({"void main(){}", "out vec4 c;", "llvmpipe", "3.3"}),
                                      ProgramBinaryCache::keyOf({"void main(){}out", " vec4 c;", "llvmpipe", "3.2"})}) {
        // The name stays "mesh" in each case, so the key alone must tell the programs apart. The
        // third case joins to the same text as the original, which means the key must also depend
        // on where each part ends.
        EXPECT_NE(other, key);
        EXPECT_FALSE(cache.load("mesh", other));
    }
    // A name with characters a file name should not hold still gets a file of its own.
    EXPECT_TRUE(cache.store("ui flat/../x", key, {1, "b"}));
    // The ".." in the name must not lead out of the cache folder.
    EXPECT_EQ(cache.fileOf("ui flat/../x", key).parent_path(), temp.path() / "shaders");
    EXPECT_FALSE(ProgramBinaryCache({}).store("mesh", key, {1, "b"})) << "no folder keeps nothing";
}

// One way to spoil a stored file; apply edits the file's bytes in place.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedProgramFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedProgramFile, IsRefusedRemovedAndStoredAgain) {
    files::TempFolder temp;
    const ProgramBinaryCache cache(temp.path() / "shaders");
    const std::uint64_t key = ProgramBinaryCache::keyOf({"vertex", "fragment"});
    ASSERT_TRUE(cache.store("sky", key, {7, std::string(64, 'p')}));
    const std::filesystem::path file = cache.fileOf("sky", key);
    // The damage is done to a file the cache wrote itself, so apart from that one edit everything
    // in it is valid.
    std::string bytes = files::TempFolder::readBytes(file);
    GetParam().apply(bytes);
    files::TempFolder::writeBytes(file, bytes);

    EXPECT_FALSE(cache.load("sky", key));
    EXPECT_FALSE(std::filesystem::exists(file)) << "a damaged file is not read again";
    // The second binary is filled with 'q' instead of 'p', so the old content cannot pass for the
    // new.
    ASSERT_TRUE(cache.store("sky", key, {7, std::string(64, 'q')}));
    ASSERT_TRUE(cache.load("sky", key));
    EXPECT_EQ(cache.load("sky", key)->bytes, std::string(64, 'q'));
}

// The edits use fixed positions in the file (0, 4, 8 and 23), so a change to the header's layout
// must be followed here. Flipping the last byte leaves the length as it was, so a length check
// alone cannot notice it. The names become test names, which allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedProgramFile,
                         ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                                           Damage{"CutInTheHeader", [](std::string& b) { b.resize(10); }},
                                           Damage{"CutInTheBinary", [](std::string& b) { b.resize(b.size() - 1); }},
                                           Damage{"BytesAppended", [](std::string& b) { b += "xx"; }},
                                           Damage{"OtherMagic", [](std::string& b) { b[0] = 'X'; }},
                                           Damage{"OtherVersion", [](std::string& b) { b[4] = 9; }},
                                           Damage{"OtherKey", [](std::string& b) { b[8] ^= 1; }},
                                           Damage{"BinaryByteFlipped", [](std::string& b) { b.back() ^= 0x20; }},
                                           Damage{"HugeLength", [](std::string& b) { b[23] = '\x7f'; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
