/*
 * Checks the two helpers for entry boxes on real line edits in a shown window: one selects the
 * whole text when a box gets the focus, the other also turns typed letters into capitals. Each
 * slot gets a new window with a plain box, a select-all box and a one-letter hemisphere box. The
 * focus starts in the plain box, so that focusing another one is a real change.
 */
#include "ui/entry_boxes.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

class EntryBoxesTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        window_ = new QWidget;
        auto* layout = new QVBoxLayout(window_);
        other_ = new QLineEdit("other", window_);
        latd_ = new QLineEdit("52", window_);
        latd_->setObjectName("latd");
        latns_ = new QLineEdit(window_);
        latns_->setObjectName("latns");
        latns_->setMaxLength(1);
        layout->addWidget(other_);
        layout->addWidget(latd_);
        layout->addWidget(latns_);
        ui::SelectAllOnFocus(latd_);
        ui::MakeHemisphereBox(latns_);
        window_->show();
        // Widgets receive the keyboard focus only in an active window, so the slots would be
        // unreliable without this wait.
        QVERIFY(QTest::qWaitForWindowActive(window_));
        other_->setFocus();
    }

    // The boxes and the layout are children of the window and go with it.
    void cleanup() { delete window_; }

    void FocusFromProgramSelectsWholeText() {
        // Qt itself selects the text for focus by Tab but not for this reason, so the selection
        // can only come from the helper.
        latd_->setFocus(Qt::OtherFocusReason);
        QCOMPARE(latd_->selectedText(), QString("52"));
        QCOMPARE(latd_->selectionStart(), 0);
    }

    void TypingAfterFocusReplacesText() {
        latd_->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(latd_, "53");
        QCOMPARE(latd_->text(), QString("53"));
    }

    void ClickThatGivesFocusSelectsWholeText() {
        QTest::mouseClick(latd_, Qt::LeftButton, {}, QPoint(4, latd_->height() / 2));
        QVERIFY(latd_->hasFocus());
        QCOMPARE(latd_->selectedText(), QString("52"));
    }

    void SecondClickPlacesCursor() {
        QTest::mouseClick(latd_, Qt::LeftButton, {}, QPoint(4, latd_->height() / 2));
        // The box already has the focus now, so the click acts as an ordinary one and clears the
        // selection.
        QTest::mouseClick(latd_, Qt::LeftButton, {}, QPoint(4, latd_->height() / 2));
        QVERIFY(!latd_->hasSelectedText());
    }

    void PlainBoxIsUntouched() {
        // The filter is per box: the neighbour keeps Qt's own behaviour.
        latd_->setFocus();
        // The box had the focus from init(); it was taken away first so that this call delivers a
        // new focus event.
        other_->setFocus(Qt::OtherFocusReason);
        QVERIFY(!other_->hasSelectedText());
    }

    void HemisphereBoxUpperCasesTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("n") << "n"
                           << "N";
        QTest::newRow("w") << "w"
                           << "W";
        QTest::newRow("already upper") << "S"
                                       << "S";
        // The second letter finds the box full at its limit of one and is dropped.
        QTest::newRow("length limit kept") << "se"
                                           << "S";
    }

    void HemisphereBoxUpperCasesTyping() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        latns_->setFocus();
        QTest::keyClicks(latns_, typed);
        QCOMPARE(latns_->text(), expected);
    }

    void HemisphereBoxReplacesSelectionAndKeepsCursor() {
        // Lifts the limit of one letter so that inserting can be told from replacing: "s" replaces
        // the selected "NE", then "w" typed at the start gives "WS". The cursor must stay at 1,
        // behind the new letter; resetting the whole text would move it to 2.
        latns_->setMaxLength(10);
        latns_->setText("NE");
        latns_->setFocus(Qt::OtherFocusReason);
        QCOMPARE(latns_->selectedText(), QString("NE"));
        QTest::keyClicks(latns_, "s");
        QCOMPARE(latns_->text(), QString("S"));
        QTest::keyClick(latns_, Qt::Key_Home);
        QTest::keyClicks(latns_, "w");
        QCOMPARE(latns_->text(), QString("WS"));
        QCOMPARE(latns_->cursorPosition(), 1);
    }

    void ProgramTextIsNotConverted() {
        // Capitals apply to typing only, so text set by the program keeps its case.
        latns_->setText("n");
        QCOMPARE(latns_->text(), QString("n"));
    }

    void CommandKeysStillWork() {
        latns_->setText("S");
        latns_->setFocus();
        // Focusing selected the text already; without this the Ctrl+A check would prove nothing.
        latns_->deselect();
        QTest::keyClick(latns_, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(latns_->selectedText(), QString("S"));
        QCOMPARE(latns_->text(), QString("S"));
    }

    void AttachingTwiceAddsNoSecondFilter() {
        // A filter counts as a child of its box, so an unchanged number of children shows that the
        // second call added none.
        const auto before = latns_->children().size();
        ui::MakeHemisphereBox(latns_);
        QCOMPARE(latns_->children().size(), before);
    }

  private:
    QWidget* window_ = nullptr;
    QLineEdit* other_ = nullptr;
    QLineEdit* latd_ = nullptr;
    QLineEdit* latns_ = nullptr;
};

QTEST_MAIN(EntryBoxesTest)
#include "entry_boxes_test.moc"
