// Where an emitter's picture comes from: the file beside its description, or
// the PNG embedded in it (base64 of gzip), and what happens when that is broken.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <zlib.h>

#include "ParticleTest.h"
#include "engine/base/Base64.h"
#include "engine/core/Texture2D.h"
#include "engine/particle/ParticleTexture.h"

using namespace engine;

namespace {

// Binary mode keeps the PNG's bytes as they are. A file that cannot be opened gives an empty
// string and no error.
std::string readFixture(const std::string& name) {
    std::ifstream in(PARTICLE_DATA + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// windowBits 16 + 15: a gzip wrapper, as particle designers write it.
std::string gzip(const std::string& bytes) {
    // Zeroed fields make zlib use its own allocator.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives room for the worst case, so the single
    // Z_FINISH call below can complete; the string is then cut to the bytes really written.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(ParticleTest, DescriptionFileFindsItsPictureBesideIt) {
    ParticleSystem* system = ParticleSystem::create(PARTICLE_DATA "sparkle.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPath(), PARTICLE_DATA "spark.png");
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(8, 4));
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(warnings(), 0u);
}

// The named file is not there, so the picture has to come from the embedded data, and the unused
// name must not cause a warning. The texture keeps the unzipped PNG byte for byte.
TEST_F(ParticleTest, EmbeddedPictureIsUsedWhenPresent) {
    const std::string png = readFixture("spark.png");
    ParticleSystem* system =
        start(description({{"textureImageData", Base64::encode(gzip(png))}, {"textureFileName", "not_beside_it.png"}}));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(8, 4));
    const auto& encoded = system->getTexture()->getEncodedData();
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), png);
    EXPECT_EQ(warnings(), 0u);
}

struct BrokenCase {
    const char* what;
    std::string textureImageData;
};

// gtest finds this function by its name and prints the description in place of the object's raw
// bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenEmbeddedPicture : public ParticleTest, public ::testing::WithParamInterface<BrokenCase> {};

// Half a second at 20 particles per second gives the 10 expected at the end.
TEST_P(BrokenEmbeddedPicture, FallsBackToTheNamedFileWithOneWarning) {
    ParticleSystem* system = start(description({{"textureImageData", GetParam().textureImageData}}));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPath(), PARTICLE_DATA "spark.png");
    EXPECT_EQ(warnings(), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 10);  // the emitter carries on
}

TEST_P(BrokenEmbeddedPicture, WithoutANamedFileGivesNoPictureAndOneWarning) {
    ValueMap map = description({{"textureImageData", GetParam().textureImageData}});
    // description() names a picture by default, so the name is taken out here; having no fallback
    // must not add a second warning.
    map.erase("textureFileName");
    ParticleSystem* system = start(map);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_EQ(warnings(), 1u);
}

const std::string kPng = readFixture("spark.png");

// The cases fail at different stages: decoding the base64, the gzip header, a stream that stops
// early, damaged contents, and data that unzips well but is no PNG. The corrupt case overwrites
// bytes 20 to 27, past the 10-byte gzip header, so the header itself still passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEmbeddedPicture,
    ::testing::Values(BrokenCase{"not base64", "H4sI*not base64*"},
                      BrokenCase{"not compressed", Base64::encode("just some bytes")},
                      BrokenCase{"truncated gzip", Base64::encode(gzip(kPng).substr(0, 40))},
                      BrokenCase{"corrupt gzip", Base64::encode(gzip(kPng).replace(20, 8, "XXXXXXXX"))},
                      BrokenCase{"gzip of something else", Base64::encode(gzip("GIF89a and so on"))}));

// 1,048,576 zeros shrink to about a kilobyte, so the limit has to apply to the output, not the
// input. The default limit lets them through; one of 65,536 bytes refuses them.
TEST(ParticleTextureInflate, RefusesOutputBeyondItsLimit) {
    const std::string zeros(1 << 20, '\0');
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(ParticleTexture::inflate(gzip(zeros), out));
    EXPECT_EQ(out.size(), zeros.size());
    EXPECT_FALSE(ParticleTexture::inflate(gzip(zeros), out, 64 * 1024));
}

}  // namespace
