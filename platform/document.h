// A printed document: pages of one size, each drawn through a canvas, then kept as a file's
// bytes. No platform type crosses this header.
#pragma once

#include <string>

#include "base/geometry.h"
#include "platform/canvas.h"

namespace kubrix {

class Document {
 public:
  virtual ~Document() = default;
  // In the canvas's units, which are the same on every page.
  virtual Size PageSize() const = 0;
  // Ends the page in progress, if any, and starts an empty one; the canvas draws on it until the
  // next call.
  virtual Canvas& NewPage() = 0;
  virtual int PageCount() const = 0;
  // The whole document, every page so far.
  virtual std::string Bytes() const = 0;
};

}  // namespace kubrix
