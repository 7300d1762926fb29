// Writes the page's icons into a folder, drawn from icon 128's pile: kubrix-icon.svg (the
// favicon and the manifest's scalable icon) and kubrix-icon-192.png, kubrix-icon-512.png (the
// sizes an installed web app asks for). Run with node at build time (Emscripten, NODERAWFS).
//   node page_icons.js FOLDER
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  PutBigEndian(png, Crc32(body));
}

// RGBA rows behind a filter byte each, in a zlib stream of stored (uncompressed) blocks: the
// icon is small, and the page's transfer is gzip-compressed anyway.
std::string Png(const kubrix::IconImage& image) {
  std::string raw;
  for (int y = 0; y < image.width; ++y) {
    raw += '\0';
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      raw += {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
              static_cast<char>(p & 0xFF), static_cast<char>((p >> 24) & 0xFF)};
    }
  }
  std::string zlib = "\x78\x01";
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + length >= raw.size() ? 1 : 0);
    zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
             static_cast<char>(~length & 0xFF), static_cast<char>((~length >> 8) & 0xFF)};
    zlib += raw.substr(at, length);
    if (raw.empty())
      break;
  }
  PutBigEndian(zlib, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  header += {8, 6, 0, 0, 0};  // 8 bits per channel, RGBA, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: page_icons FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  bool written = Write(folder + "/kubrix-icon.svg", kubrix::ApplicationIconSvg());
  for (int size : {192, 512})
    written = Write(folder + "/kubrix-icon-" + std::to_string(size) + ".png",
                    Png(kubrix::DrawApplicationIcon(size))) &&
              written;
  return written ? 0 : 1;
}
