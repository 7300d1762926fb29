// A solid colour, 0..255 a channel.
#pragma once

namespace kubrix {

struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Color&) const = default;
};

}  // namespace kubrix
