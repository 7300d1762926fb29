// A Qt dialog built from one of the program's dialog templates: its font, size, caption and
// controls, with the controls known by their template IDs. A label, check box or button whose
// text needs more room than the template gives (another language, another font, 2× scale) grows
// to the measured text; the controls to its right on the same row move over, and the dialog
// widens to keep its right margin.
#pragma once

#include <QDialog>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/dialog_layout.h"
#include "resources/resources.h"

namespace kubrix {

class TemplateDialog : public QDialog {
 public:
  TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent, Qt::WindowFlags flags);

  const DialogTemplate& Template() const { return template_; }
  const DialogUnits& Units() const { return units_; }
  // The control with this template ID, or nullptr.
  QWidget* Control(int id) const;
  // Gives the keyboard focus to the first field to fill in (an edit box, list or check box),
  // else to the first control in tab order.
  void FocusFirstControl();

 protected:
  // A push button of the template was clicked (also through Enter or Space).
  virtual void OnButton(int id) = 0;

 private:
  QWidget* MakeControl(const DialogItem& item);
  void GrowToText(const std::vector<std::pair<const DialogItem*, QWidget*>>& made);

  const DialogTemplate& template_;
  DialogUnits units_;
  std::map<int, QWidget*> controls_;
  QWidget* firstFocus_ = nullptr;
  bool hasDefault_ = false;
};

// A UTF-8 text of the resources or the game as a QString.
QString FromUtf8(std::string_view text);

}  // namespace kubrix
