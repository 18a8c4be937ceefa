// Share links: the files a link carries (a drawing and the parts it links to, as a load
// follows them), their packing, and the printed address, read back with zlib.
#include "host/share_link.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "support/run_cgadraw.h"

namespace {

namespace fs = std::filesystem;

// A list part of 101 elements whose link element names `link`, then its deformation line.
std::string linking_part(const std::string& link) {
    // The opening line, 99 filler lines and the link make 1 + 99 + 1 = 101 elements, which puts
    // the link in the last place.
    std::string text = "  00`\r\n";
    for (int i = 1; i < 100; ++i) text += ".  10  20\r\n";
    return text + link + "\r\n 0 0 1 1 0\r\nTEXT\r\n";
}

void write(const fs::path& path, const std::string& text) {
    write_file_bytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Window bits of -15 tell zlib to expect raw deflate data with no header or checksum. The output
// has a fixed 1 MiB of room, and data that is damaged, cut short or larger than that does not
// reach Z_STREAM_END and comes back as an empty string.
std::string inflate_raw(const std::string& data) {
    z_stream stream{};
    inflateInit2(&stream, -15);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "";
}

// Gathers six bits per character and emits a byte whenever eight are waiting. For QQ, each Q is
// 16: after two, value is 16 * 64 + 16 = 1040 with 12 bits, so 1040 >> 4 = 65 gives A and the four
// spare bits are dropped. No padding is expected.
std::string from_base64url(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        const std::string digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        value = value << 6 | static_cast<int>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(ShareLink, CarriesTheDrawingAndThePartsItLinksToAsALoadFollowsThem) {
    const fs::path folder = make_temp_folder();
    write(folder / "HOUSE.PIC", linking_part("HOUSE.1IC"));
    write(folder / "house.1ic", linking_part("HOUSE.2IC"));  // found whatever its case
    write(folder / "HOUSE.2IC", linking_part("HOUSE.PIC"));  // back to the start: the end
    write(folder / "OTHER.PIC", "  00`\r\n 0 0 1 1 0\r\nTEXT\r\n");
    const std::vector<SharedFile> files = linked_drawing(folder / "HOUSE.PIC");
    // An assertion that stops the test, because the lines below index up to files[2].
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "HOUSE.PIC");
    EXPECT_EQ(files[1].name, "HOUSE.1IC");
    EXPECT_EQ(files[2].bytes, linking_part("HOUSE.PIC"));
    EXPECT_EQ(unpack_shared_files(pack_shared_files(files)), files);
    // A part that is missing ends the drawing there, as a load ends it.
    fs::remove(folder / "house.1ic");
    // HOUSE.2IC is still in the folder, but with the middle part gone nothing leads to it, so only
    // the starting file is left.
    EXPECT_EQ(linked_drawing(folder / "HOUSE.PIC").size(), 1u);
    // A link that reaches into another drive is refused.
    write(folder / "AWAY.PIC", linking_part("B:HOUSE.PIC"));
    EXPECT_THROW(linked_drawing(folder / "AWAY.PIC"), ShareError);
    // A missing starting file is an error, unlike a missing part further along, which just ends
    // the chain.
    EXPECT_THROW(linked_drawing(folder / "NONE.PIC"), ShareError);
}

// Each packed file is a name line, a size line and then exactly that many bytes. The rows break
// this in turn: nothing at all, no size, 5 bytes promised but 3 given, a negative or blank size,
// names with a path, too long or not ASCII, and the same name twice.
TEST(ShareLink, APackedLinkThatIsCutOrNamesAPathIsRefused) {
    for (const std::string& packed :
         {std::string(""), std::string("A.PIC"), std::string("A.PIC\n5\nabc"),
          std::string("A.PIC\n-1\n"), std::string("A.PIC\n\nx"), std::string("../A.PIC\n1\nx"),
          std::string("A/B.PIC\n1\nx"), std::string("LONGERNAME.PIC\n1\nx"),
          std::string("A.PIC\n1\nxA.PIC\n1\ny"), std::string("\xe9.PIC\n1\nx")})
        EXPECT_THROW(unpack_shared_files(packed), ShareError) << packed;
    // An empty file is valid, and its name comes back in capitals.
    EXPECT_EQ(unpack_shared_files("a.pic\n0\n"), (std::vector<SharedFile>{{"A.PIC", ""}}));
}

TEST(ShareLink, TheCommandPrintsTheAddressOfTheDrawing) {
    const fs::path folder = make_temp_folder();
    write(folder / "HOUSE.PIC", linking_part("HOUSE.1IC"));
    write(folder / "HOUSE.1IC", "  00`\r\n 0 0 1 1 0\r\nTEXT\r\n");
    const fs::path out = folder / "link.txt";
    // Run through a shell so that standard output can be redirected to a file and read back byte
    // for byte.
    const CommandResult printed = run_command(
        {"sh", "-c",
         std::string("\"") + CGADRAW_EXE + "\" --share \"" + (folder / "HOUSE.PIC").string() +
             "\" --base https://example.org/ > " + out.string()});
    ASSERT_EQ(printed.exit_status, 0) << printed.standard_error;
    const std::vector<std::uint8_t> bytes = read_file_bytes(out);
    std::string link(bytes.begin(), bytes.end());
    // Must hold before the decoding below, which takes everything after the first equals sign as
    // the packed data.
    ASSERT_EQ(link.rfind("https://example.org/#pic=", 0), 0u) << link;
    ASSERT_EQ(link.back(), '\n');
    // The line end belongs to the printout; it is not a base64url digit and would spoil the
    // decoding.
    link.pop_back();
    const std::string packed = inflate_raw(from_base64url(link.substr(link.find('=') + 1)));
    EXPECT_EQ(unpack_shared_files(packed), linked_drawing(folder / "HOUSE.PIC"));
    const CommandResult missing =
        run_command({CGADRAW_EXE, "--share", (folder / "NONE.PIC").string()});
    // A drawing that cannot be read exits with 1, while a misuse of the options, such as --base
    // without --share, exits with 2.
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_NE(missing.standard_error.find("NONE.PIC"), std::string::npos);
    EXPECT_EQ(run_command({CGADRAW_EXE, "--base", "x"}).exit_status, 2);
}

}  // namespace
