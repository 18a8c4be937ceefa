// The decoders are Debian's libpng, libjpeg-turbo and giflib; each is told the limits before
// it allocates anything, and every error comes back as an ImportError.
#include "import/picture_file.h"

#include <gif_lib.h>
#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Size checks shared by the three readers, before any pixel is stored.
void check_size(long long width, long long height, long long most = largest_picture_pixels) {
    if (width <= 0 || height <= 0) throw ImportError("the picture has no pixels");
    // The sides are tested before the product. A PNG header can claim over four thousand million
    // pixels each way, and multiplying those would overflow even a long long.
    if (width > largest_picture_side || height > largest_picture_side || width * height > most)
        throw ImportError("the picture is too large (" + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels; at most " +
                          std::to_string(most / 1000000) + " megapixels)");
}

// ---- PNG ----

struct PngSource {
    const std::string& bytes;
    // Never passes bytes.size(), which the subtraction in png_read_bytes relies on.
    std::size_t at = 0;
};

void png_read_bytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Written as a subtraction because at + length could wrap. png_error does not return, so the
    // copy below runs only when enough bytes remain. decode_png compares this exact text to
    // recognise a truncated file, so the two must change together.
    if (length > source->bytes.size() - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

// libpng requires that an error handler does not return. This one stores the message in the string
// decode_png passed in, then jumps to its setjmp, where the message becomes an ImportError.
[[noreturn]] void png_fail(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Replaces libpng's own handler, which would print warnings to standard error.
void png_quiet(png_structp, png_const_charp) {}

Picture decode_png(const std::string& bytes) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        throw ImportError("is not a PNG file");
    // The size stands in the first chunk: judged before libpng reads on.
    if (bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0) {
        // Reads four bytes, highest first: 00 00 02 80 gives 640. The signature takes 8 bytes, the
        // chunk length 4 and its type 4, so the width stands at 16 and the height at 20.
        const auto word = [&](std::size_t at) {
            long long v = 0;
            for (std::size_t i = 0; i < 4; ++i)
                v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
            return v;
        };
        check_size(word(16), word(20));
    }
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, png_fail, png_quiet);
    if (!png) throw ImportError("out of memory");
    png_infop info = png_create_info_struct(png);
    Picture picture;
    std::vector<png_bytep> rows;
    // Starts at 0 although the signature has been checked, because libpng was not told to skip it
    // and reads it again.
    PngSource source{bytes};
    // Everything the decoder allocates is freed here; picture and rows are plain locals whose
    // storage setjmp does not touch once they are sized.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw ImportError(error == "the file ends early"
                              ? "the file is truncated"
                              : "is not a readable PNG file (" + error + ")");
    }
    // The sizes are judged below, with a message of their own; libpng's limit only guards it.
    png_set_user_limits(png, 1000000, 1000000);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_set_read_fn(png, &source, png_read_bytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    check_size(width, height);
    // These conversions bring palette, grey, 16-bit and transparent pictures to one layout of
    // three bytes per pixel. They must be requested before png_read_update_info, which works out
    // the resulting row size.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Transparent parts are shown over black, as the screen's own background is.
    png_color_16 black{};
    png_set_background(png, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffer below is sized for three bytes per pixel; with any wider layout png_read_image
    // would write past its end.
    if (png_get_rowbytes(png, info) != width * 3) png_error(png, "unexpected pixel layout");
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.resize(std::size_t{width} * height * 3);
    rows.resize(height);
    // The rows point into picture.rgb, so it must not be resized from here until the image is
    // read. Widening y first keeps the offset from being computed in 32 bits.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = picture.rgb.data() + std::size_t{y} * width * 3;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

// ---- JPEG ----

struct JpegErrors {
    // Has to stay the first member: libjpeg holds a pointer to it, and the handlers cast that
    // pointer back to the whole JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated = false;
};

// libjpeg's default handler ends the process. This one formats the message and jumps back into
// decode_jpeg, which throws from there.
[[noreturn]] void jpeg_fail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// A premature end is a warning to libjpeg (it pads with grey); here it is the file's fault.
void jpeg_warning(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    // Negative levels are warnings and the rest is tracing. Warnings other than the early end are
    // ignored, so a slightly damaged picture still comes in.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        errors->truncated = true;
        std::strcpy(errors->message, "the file is truncated");
        std::longjmp(errors->jump, 1);
    }
}

Picture decode_jpeg(const std::string& bytes, int least_width, int least_height) {
    if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        throw ImportError("is not a JPEG file");
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    // The handlers and the setjmp must be in place before jpeg_create_decompress, since that call
    // can already report an error.
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_warning;
    Picture picture;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw ImportError(errors.truncated ? std::string(errors.message)
                                           : "is not a readable JPEG file (" +
                                                 std::string(errors.message) + ")");
    }
    jpeg_create_decompress(&cinfo);
    // Working storage beyond this is refused rather than taken.
    cinfo.mem->max_memory_to_use = 256L * 1024 * 1024;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    check_size(cinfo.image_width, cinfo.image_height, largest_jpeg_pixels);
    // Set after the header is read, because jpeg_read_header fills in its own defaults. Grey
    // pictures are expanded to RGB by this too.
    cinfo.out_color_space = JCS_RGB;
    // The DCT scales by eighths for free: the largest reduction that still leaves twice the
    // pixels the fit needs.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    // Tries 1/8, 1/4, then 1/2, and stays at full size if none fits. For 4000 x 3000 with at least
    // 640 x 400 wanted, 500 and 1000 columns fall short of 1280, but 2000 x 1500 is enough, so the
    // half size is decoded.
    for (unsigned denom = 8; denom > 1; denom /= 2) {
        if (cinfo.image_width / denom >= 2u * static_cast<unsigned>(least_width) &&
            cinfo.image_height / denom >= 2u * static_cast<unsigned>(least_height)) {
            cinfo.scale_denom = denom;
            break;
        }
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        throw ImportError("is not a readable JPEG file (its colours are not RGB)");
    }
    picture.width = static_cast<int>(cinfo.output_width);
    picture.height = static_cast<int>(cinfo.output_height);
    picture.rgb.resize(std::size_t{cinfo.output_width} * cinfo.output_height * 3);
    // jpeg_read_scanlines advances output_scanline itself, so it serves both as the loop's counter
    // and as the row's place in the buffer.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            picture.rgb.data() + std::size_t{cinfo.output_scanline} * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

// ---- GIF ----

struct GifSource {
    const std::string& bytes;
    std::size_t at = 0;
};

int gif_read_bytes(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    // A negative length counts as 0 instead of turning into a huge unsigned number. Near the end
    // fewer bytes are returned than asked for, which giflib reports as a read error.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(length, 0)), source->bytes.size() - source->at);
    std::copy_n(source->bytes.data() + source->at, n, out);
    source->at += n;
    return static_cast<int>(n);
}

// The first frame, over the screen's colour where it leaves pixels out.
Picture decode_gif(const std::string& bytes) {
    if (bytes.size() < 6 ||
        (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0))
        throw ImportError("is not a GIF file");
    GifSource source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, gif_read_bytes, &error);
    if (!gif)
        throw ImportError("is not a readable GIF file (" + std::string(GifErrorString(error)) +
                          ")");
    // Closes the decoder on every way out, including the throws below. That works here because
    // giflib returns error codes and does not jump over destructors.
    struct Closer {
        GifFileType* gif;
        ~Closer() { DGifCloseFile(gif, nullptr); }
    } closer{gif};
    check_size(gif->SWidth, gif->SHeight);
    // Frames are read one at a time, so only the first is ever decoded.
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* extension;
            if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR) break;
            // giflib sets `extension` to null after the last block. If it is still set when the
            // loop ends, a read failed; the break then leaves `record` at the extension type,
            // which the test after the loop rejects.
            while (extension && DGifGetExtensionNext(gif, &extension) == GIF_OK) {
            }
            if (extension) break;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
        throw ImportError(source.at >= bytes.size() ? "the file is truncated"
                                                    : "is not a readable GIF file");
    const GifImageDesc& desc = gif->Image;
    // A frame's own colour table takes precedence over the one shared by the whole file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) throw ImportError("is not a readable GIF file (no colour table)");
    // The copy loop below relies on this: a frame inside the screen cannot write outside
    // picture.rgb.
    if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0 ||
        desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight)
        throw ImportError("is not a readable GIF file (its frame lies outside the picture)");
    std::vector<GifPixelType> indices(static_cast<std::size_t>(desc.Width) * desc.Height);
    const auto read_row = [&](int row) {
        if (DGifGetLine(gif, indices.data() + static_cast<std::size_t>(row) * desc.Width,
                        desc.Width) == GIF_ERROR)
            throw ImportError(source.at >= bytes.size() ? "the file is truncated"
                                                        : "is not a readable GIF file");
    };
    if (desc.Interlace) {
        // Interlaced rows arrive in four passes. For ten rows the order is 0, 8, then 4, then 2,
        // 6, then 1, 3, 5, 7, 9.
        constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = starts[pass]; row < desc.Height; row += steps[pass]) read_row(row);
    } else {
        for (int row = 0; row < desc.Height; ++row) read_row(row);
    }
    Picture picture;
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    // The picture has the size of the screen, not of the frame, and starts black; whatever the
    // frame does not cover stays so.
    picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
    for (int y = 0; y < desc.Height; ++y)
        for (int x = 0; x < desc.Width; ++x) {
            const int index = indices[static_cast<std::size_t>(y) * desc.Width + x];
            // An index beyond the colour table would read past its end, so that pixel is left
            // black.
            if (index >= map->ColorCount) continue;
            const GifColorType c = map->Colors[index];
            std::uint8_t* out =
                picture.rgb.data() +
                (static_cast<std::size_t>(desc.Top + y) * picture.width + desc.Left + x) * 3;
            out[0] = c.Red;
            out[1] = c.Green;
            out[2] = c.Blue;
        }
    return picture;
}

}  // namespace

// Goes by the name alone, without opening the file. The list must match the extensions
// decode_picture accepts.
bool is_picture_name(const fs::path& path) {
    const std::string ext = lower(path.extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

Picture decode_picture(const std::string& bytes, const std::string& extension, int least_width,
                       int least_height) {
    const std::string ext = lower(extension);
    if (bytes.empty()) throw ImportError("is empty");
    // The extension chooses the decoder and the decoder then checks the signature, so a PNG named
    // .jpg is refused, not guessed at.
    if (ext == ".png") return decode_png(bytes);
    if (ext == ".jpg" || ext == ".jpeg") return decode_jpeg(bytes, least_width, least_height);
    if (ext == ".gif") return decode_gif(bytes);
    throw ImportError("is not a picture this program reads (.png, .jpg, .jpeg, .gif)");
}

std::string read_input_file(const fs::path& path, int largest_megabytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw ImportError("is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImportError(fs::exists(path, ec) ? "cannot be opened" : "no such file");
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the position cannot be found, as with an input that does not seek.
    const std::streamoff size = in.tellg();
    if (size < 0) throw ImportError("cannot be read");
    // Widened before multiplying, as 2048 MB would no longer fit an int. The check comes before
    // the buffer is allocated.
    if (size > std::streamoff{largest_megabytes} * 1024 * 1024)
        throw ImportError("is too large (over " + std::to_string(largest_megabytes) + " MB)");
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    // A read shorter than `size`, for instance because the file shrank meanwhile, also sets the
    // fail state and ends here.
    if (!in) throw ImportError("cannot be read");
    return bytes;
}

Picture read_picture(const fs::path& path, int least_width, int least_height) {
    // A compressed file this large would hold more pixels than any limit allows anyway.
    return decode_picture(read_input_file(path, 512), path.extension().string(), least_width,
                          least_height);
}
