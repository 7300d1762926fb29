/*
 * Turns a dialog template into a live Qt dialog. The constructor converts the template's dialog
 * units to pixels, has MakeControl create each item in order, files the controls by id and picks
 * the one to focus first. GrowToText then widens whatever is too narrow for its text, and the
 * dialog with it. From then on Control looks controls up by id, and a click on a button arrives at
 * OnButton with the button's id.
 */
#include "platform/qt/template_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "platform/qt/app_icon.h"

namespace kubrix {
namespace {

// The width a control needs to show all of its text; 0 for one without text of its own.
int TextWidth(const DialogItem& item, QWidget* control) {
  const QFontMetrics metrics(control->font());
  const QString text = FromUtf8(item.text);
  if (text.isEmpty())
    return 0;
  switch (item.kind) {
    case ControlKind::Static:
      return metrics.horizontalAdvance(text);
    case ControlKind::CheckBox:
      // The hint includes the box and its spacing, not just the letters.
      return control->sizeHint().width();
    case ControlKind::PushButton: {
      // The text with its mnemonic, the style's margin and frame, as the style sizes a button
      // before its own minimum width.
      const QStyle* style = control->style();
      return metrics.size(Qt::TextShowMnemonic, text).width() +
             style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) +
             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    }
    default:
      // Edit fields, lists and icons keep the width the template gives them.
      return 0;
  }
}

}  // namespace

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags),
      template_(dialogTemplate),
      units_(DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPoints)) {
  // Set before any control is made: the children inherit this font, and both their size hints and
  // TextWidth measure with it. units_ is built from the same font, so positions and text scale
  // together.
  setFont(DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPoints));
  setWindowTitle(FromUtf8(dialogTemplate.caption));
  resize(units_.ToPixelsX(dialogTemplate.width), units_.ToPixelsY(dialogTemplate.height));
  // Created in template order, so that the tab order is the template's. The focus starts in
  // the first field to fill in, else on the first control of the tab order.
  QWidget* firstTabStop = nullptr;
  std::vector<std::pair<const DialogItem*, QWidget*>> made;
  for (const DialogItem& item : dialogTemplate.items) {
    QWidget* control = MakeControl(item);
    made.emplace_back(&item, control);
    // Items with kIdStatic are not filed, so Control cannot find them. Should another id occur
    // twice, the later control replaces the earlier one in the map.
    if (item.id != kIdStatic) {
      control->setObjectName(QString::number(item.id));
      controls_[item.id] = control;
    }
    if ((item.style & kStyleTabStop) == 0)
      continue;
    if (firstTabStop == nullptr)
      firstTabStop = control;
    // Anything but a push button counts as a field here, check boxes included, as long as it is a
    // tab stop.
    if (firstFocus_ == nullptr && item.kind != ControlKind::PushButton)
      firstFocus_ = control;
  }
  if (firstFocus_ == nullptr)
    firstFocus_ = firstTabStop;
  // Runs last, since widening one control may move others, and all of them must exist by then.
  GrowToText(made);
}

void TemplateDialog::GrowToText(const std::vector<std::pair<const DialogItem*, QWidget*>>& made) {
  int rightmost = 0;
  for (const auto& [item, control] : made)
    rightmost = std::max(rightmost, control->geometry().right());
  // The free space to the right of the outermost control, kept for the end: a dialog 200 wide
  // whose last control ends at pixel 189 has a margin of 10.
  const int margin = std::max(0, width() - 1 - rightmost);
  // Left to right, so that a control moved over by its neighbour then grows from where it is.
  std::vector<std::pair<const DialogItem*, QWidget*>> byLeft = made;
  // The stable sort leaves controls with the same left edge in template order.
  std::stable_sort(byLeft.begin(), byLeft.end(), [](const auto& a, const auto& b) {
    return a.second->geometry().left() < b.second->geometry().left();
  });
  for (const auto& [item, control] : byLeft) {
    const int needed = TextWidth(*item, control);
    // Read afresh on each turn, because an earlier control in the row may have pushed this one to
    // the right.
    const QRect rect = control->geometry();
    if (needed <= rect.width())
      continue;
    // A button 50 wide that needs 62 grows by 12, and everything to its right in the row moves by
    // the same 12, so the gaps between them stay.
    const int grow = needed - rect.width();
    for (const auto& [other, neighbour] : made) {
      const QRect place = neighbour->geometry();
      // Two controls share a row when their vertical extents have at least one pixel in common;
      // their tops need not line up.
      const bool sameRow = place.top() <= rect.bottom() && place.bottom() >= rect.top();
      if (neighbour != control && sameRow && place.left() > rect.right())
        neighbour->move(place.left() + grow, place.top());
    }
    control->resize(needed, rect.height());
  }
  rightmost = 0;
  for (const auto& [item, control] : made)
    rightmost = std::max(rightmost, control->geometry().right());
  // The dialog only ever grows, and only in width. If the last control now ends at pixel 209 and
  // the margin is 10, it becomes 220 wide.
  if (rightmost + 1 + margin > width())
    resize(rightmost + 1 + margin, height());
}

QWidget* TemplateDialog::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void TemplateDialog::FocusFirstControl() {
  // isVisibleTo asks whether the control would show once the dialog does, so this works before the
  // dialog is on screen. If the chosen control is hidden, no other takes its place.
  if (firstFocus_ != nullptr && firstFocus_->isVisibleTo(this))
    firstFocus_->setFocus(Qt::OtherFocusReason);
}

QWidget* TemplateDialog::MakeControl(const DialogItem& item) {
  const QString text = FromUtf8(item.text);
  const bool tabStop = (item.style & kStyleTabStop) != 0;
  QWidget* control = nullptr;
  switch (item.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, this);
      // Enter presses the focused button, else the first default button.
      button->setAutoDefault(true);
      // Only the first item marked as default becomes the default button; later ones are treated
      // as ordinary buttons.
      if ((item.style & kStyleDefaultButton) != 0 && !hasDefault_) {
        button->setDefault(true);
        hasDefault_ = true;
      }
      // Copied into the lambda, so that a click does not depend on the item reference, which is
      // gone when this method returns.
      const int id = item.id;
      connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
      control = button;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, this);
      edit->setFrame((item.style & kStyleBorder) != 0);
      if ((item.style & kStylePassword) != 0)
        edit->setEchoMode(QLineEdit::Password);
      control = edit;
      break;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(text, this);
      // Plain text keeps QLabel from reading markup into a text that contains angle brackets.
      label->setTextFormat(Qt::PlainText);
      const Qt::Alignment vertical =
          (item.style & kStyleCenterVertically) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
      label->setAlignment(Qt::AlignLeft | vertical);
      control = label;
      break;
    }
    case ControlKind::DropDownList: {
      auto* list = new QComboBox(this);
      QStringList entries;
      for (std::string_view entry : item.listItems)
        entries.append(FromUtf8(entry));
      // Sorting follows the user's locale, so an index in the list need not be the entry's index
      // in the template.
      if ((item.style & kStyleSorted) != 0) {
        std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
          return QString::localeAwareCompare(a, b) < 0;
        });
      }
      list->addItems(entries);
      // Adding entries to an empty combo box selects the first; -1 makes the list start with
      // nothing chosen.
      list->setCurrentIndex(-1);
      control = list;
      break;
    }
    case ControlKind::CheckBox:
      control = new QCheckBox(text, this);
      break;
    case ControlKind::Icon: {
      auto* icon = new QLabel(this);
      icon->setPixmap(ApplicationIcon32());
      control = icon;
      break;
    }
  }
  QRect rect = units_.ToPixels(item.x, item.y, item.width, item.height);
  if (item.kind == ControlKind::DropDownList) {
    // The template's height is that of the open list; the closed box is one line high.
    rect.setHeight(control->sizeHint().height());
  } else if (item.kind == ControlKind::Icon) {
    // An icon takes the size of its pixmap, whatever size the template states.
    rect.setSize(control->sizeHint());
  }
  control->setGeometry(rect);
  // A control that is not a tab stop can still be focused with the mouse. Labels and icons keep
  // Qt's default.
  if (item.kind != ControlKind::Static && item.kind != ControlKind::Icon)
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  return control;
}

}  // namespace kubrix
