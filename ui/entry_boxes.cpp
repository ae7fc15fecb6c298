#include "ui/entry_boxes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {
namespace {

class SelectAllFilter : public QObject {
  public:
    explicit SelectAllFilter(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            OnFocusIn(static_cast<QFocusEvent*>(event)->reason());
        } else if (event->type() == QEvent::MouseButtonRelease && selectOnRelease_) {
            // The press that gave the focus placed the cursor; the box's own release handling
            // keeps a selection made here.
            selectOnRelease_ = false;
            if (!box_->hasSelectedText()) {
                box_->selectAll();
            }
        }
        return false;
    }

  private:
    void OnFocusIn(Qt::FocusReason reason) {
        switch (reason) {
            case Qt::MouseFocusReason:
                // Selecting now would let the press start a drag of the selection, and the
                // release would then clear it.
                selectOnRelease_ = true;
                break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                // The focus comes back to a box the user was already working in.
                break;
            default:
                box_->selectAll();
                break;
        }
    }

    QLineEdit* box_;
    bool selectOnRelease_ = false;
};

class UpperCaseFilter : public QObject {
  public:
    explicit UpperCaseFilter(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const Qt::KeyboardModifiers commands =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if ((key->modifiers() & commands) != 0 || text.isEmpty() || !text.at(0).isPrint()) {
            return false;
        }
        const QString upper = text.toUpper();
        if (upper == text) {
            return false;
        }
        // insert() replaces the selection and respects the length limit and validator, as
        // typing does.
        box_->insert(upper);
        return true;
    }

  private:
    QLineEdit* box_;
};

// The filter is a child of the box under `name`, by which a second call finds it.
template <typename Filter>
void InstallOnce(QLineEdit* box, const char* name) {
    if (box->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto* filter = new Filter(box);
    filter->setObjectName(QLatin1String(name));
    box->installEventFilter(filter);
}

}  // namespace

void SelectAllOnFocus(QLineEdit* box) {
    InstallOnce<SelectAllFilter>(box, "ui_select_all_on_focus");
}

void UpperCaseTyping(QLineEdit* box) {
    InstallOnce<UpperCaseFilter>(box, "ui_upper_case_typing");
}

void MakeHemisphereBox(QLineEdit* box) {
    SelectAllOnFocus(box);
    UpperCaseTyping(box);
}

}  // namespace ui
