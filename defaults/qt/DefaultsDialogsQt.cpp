/*
 * Shows the Qt dialogs for the defaults and hands their answers to the callers of the port. Each
 * port method builds a dialog on the stack, runs it modally and, once it is accepted, copies the
 * result out before the dialog is destroyed. The design code, anchorage and folder dialogs
 * override accept to fix or check their result first; a refused check leaves the dialog open.
 */
#include "defaults/qt/DefaultsDialogsQt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace {

QString DefaultsText(int id) { return QString::fromStdString(LoadStr(id)); }

QDialogButtonBox* DefaultsButtons(QDialog* dialog, int acceptId, int cancelId) {
    auto* box = new QDialogButtonBox(dialog);
    auto* ok = box->addButton(DefaultsText(acceptId), QDialogButtonBox::AcceptRole);
    box->addButton(DefaultsText(cancelId), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // accept is virtual, so a dialog's own override runs when the button is pressed; the entries
    // are read and checked there.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// The unit the format in use shows for a grid column (counted from 1).
int DefaultsColumnUnit(int gridId, int column) {
    CUnitFormat* format = CUnitFormatProvider::GetFormatInUse();
    return format ? format->GetColumnUnit(gridId, column) : 0;
}

}  // namespace

// ------------------------------------------------------------ 486

DesignCodeDialogQt::DesignCodeDialogQt(QWidget* parent) : QDialog(parent) {
    setWindowTitle(DefaultsText(71130));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DefaultsText(71131), this));
    codes_ = new QComboBox(this);
    std::vector<std::string> names;
    CMyUtil::SplitString(names, defdlg::DesignCodeDialogList(), "\n");
    for (const std::string& name : names)
        if (!name.empty()) codes_->addItem(QString::fromStdString(name));
    codes_->setCurrentIndex(0);
    layout->addWidget(codes_);
    layout->addWidget(DefaultsButtons(this, 71132, 71133));
}

void DesignCodeDialogQt::accept() {
    // The position counts from 0 over the names added, so the third entry gives 10102. Sorting the
    // box or inserting a name would shift the codes behind it.
    chosen_ = 10100 + codes_->currentIndex();
    QDialog::accept();
}

// ------------------------------------------------------------ 493 and 491

AnchorTendonDialogQt::AnchorTendonDialogQt(bool monostrand, int gridId, QWidget* parent)
    : QDialog(parent), monostrand_(monostrand) {
    // The tendon-data grid of the anchorage grid the rows go to.
    switch (gridId) {
    // Chosen before the rows are built, as their units are looked up by this grid.
    case 33: tendonGrid_ = 134; break;
    case 35: tendonGrid_ = 136; break;
    case 39: tendonGrid_ = 140; break;
    default: tendonGrid_ = 132; break;
    }
    setWindowTitle(DefaultsText(monostrand ? 71134 : 71135));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* form = new QGridLayout(group);
    // The control number is the key in edits_ and units_ and the edit's object name; the column
    // picks the unit in the tendon-data grid.
    struct Row {
        int control, label, column;  // column 0: an integer without unit
    };
    // Both forms have the two cable counts. The monostrand form adds duct depth and width (1070,
    // 1068), the multistrand form a diameter (1062); ReadValues asks only for the controls of its
    // own form.
    std::vector<Row> rows = {{1054, 71136, 0}, {1058, 71137, 0}};
    if (monostrand) {
        rows.insert(rows.end(), {{1070, 31039, 2}, {1068, 31040, 3}, {1066, 31036, 5}, {907, 31037, 7}, {910, 31038, 8}});
    } else {
        rows.insert(rows.end(), {{1062, 31035, 4}, {1066, 31036, 5}, {907, 31037, 7}, {910, 31038, 8}});
    }
    int r = 0;
    for (const Row& row : rows) {
        form->addWidget(new QLabel(DefaultsText(row.label), group), r, 0);
        auto* edit = new QLineEdit(row.column == 0 ? QStringLiteral("0") : QString(), group);
        edit->setObjectName(QString::number(row.control));
        edits_[row.control] = edit;
        form->addWidget(edit, r, 1);
        if (row.column > 0) {
            const int unit = DefaultsColumnUnit(tendonGrid_, row.column);
            auto* label = new QLabel(unit > 0 ? DefaultsText(unit) : QString(), group);
            // Kept on the label so that ReadValues converts the text with the unit shown here,
            // even if the format in use has changed since.
            label->setProperty("unitId", unit);
            units_[row.control] = label;
            form->addWidget(label, r, 2);
        }
        ++r;
    }
    layout->addWidget(group);
    layout->addWidget(DefaultsButtons(this, 71138, 71139));
}

// Null for a control this form does not have, such as 1062 in the monostrand form.
QLineEdit* AnchorTendonDialogQt::Edit(int controlId) const {
    auto it = edits_.find(controlId);
    return it == edits_.end() ? nullptr : it->second;
}

QLabel* AnchorTendonDialogQt::UnitLabel(int controlId) const {
    auto it = units_.find(controlId);
    return it == units_.end() ? nullptr : it->second;
}

bool AnchorTendonDialogQt::ReadValues() {
    bool okMin = false, okMax = false;
    const int minCables = edits_.at(1054)->text().trimmed().toInt(&okMin);
    const int maxCables = edits_.at(1058)->text().trimmed().toInt(&okMax);
    // When neither count can be read, the minimum gets the focus. Returning false keeps the dialog
    // open.
    if (!okMin || !okMax) {
        plat::Ui().MessageBox(LoadStr(71141), plat::MsgOk | plat::MsgIconWarning);
        (okMin ? edits_.at(1058) : edits_.at(1054))->setFocus();
        return false;
    }
    // Gives the entry in base units, or 0 without a message when the text cannot be parsed. at()
    // throws for a control without a unit label, so the cable counts cannot be read through this.
    auto value = [this](int control) {
        QLabel* label = units_.at(control);
        float internal = 0.0f;
        if (!UnitConverter::ParseToBase(label->property("unitId").toInt(), edits_.at(control)->text().toStdString(),
                                        internal))
            internal = 0.0f;
        return internal;
    };
    if (monostrand_) {
        // A new record clears what an earlier refused attempt left behind.
        mono_ = defdlg::MonostrandAnchorTendon();
        mono_.minCables = minCables;
        mono_.maxCables = maxCables;
        mono_.ductDepth = value(1070);
        mono_.ductWidth = value(1068);
        mono_.ductWallThickness = value(1066);
        mono_.ductFriction = value(907);
        mono_.ductWobble = value(910);
        if (!defdlg::AcceptMonostrandRange(mono_)) {
            edits_.at(1058)->setFocus();
            return false;
        }
    } else {
        multi_ = defdlg::MultistrandAnchorTendon();
        multi_.minCables = minCables;
        multi_.maxCables = maxCables;
        multi_.ductDiameter = value(1062);
        multi_.ductWallThickness = value(1066);
        multi_.ductFriction = value(907);
        multi_.ductWobble = value(910);
    }
    return true;
}

void AnchorTendonDialogQt::accept() {
    if (ReadValues()) QDialog::accept();
}

// ------------------------------------------------------------ 554

ShrinkageDialogQt::ShrinkageDialogQt(QWidget* parent) : QDialog(parent) {
    setWindowTitle(DefaultsText(71140));
    auto* layout = new QVBoxLayout(this);
    testValue_ = new QRadioButton(DefaultsText(3561), this);
    basicValue_ = new QRadioButton(DefaultsText(3564), this);
    // Radio buttons with one parent exclude each other, so with one checked from the start exactly
    // one is checked, and Choice needs to test only one.
    testValue_->setChecked(true);
    layout->addWidget(testValue_);
    layout->addWidget(basicValue_);
    layout->addWidget(DefaultsButtons(this, 71132, 71133));
}

int ShrinkageDialogQt::Choice() const { return testValue_->isChecked() ? 0 : 1; }

// ------------------------------------------------------------ folder browser

FolderBrowserDialogQt::FolderBrowserDialogQt(int kind, const QString& start, QWidget* parent)
    : QFileDialog(parent), kind_(kind) {
    // Qt's own widgets are needed: the status line goes into their grid layout and CheckFolder
    // looks for their button box, neither of which a native dialog offers.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ShowDirsOnly, true);
    setFileMode(QFileDialog::Directory);
    setDirectory(start);
    const defdoc::FolderBrowserTexts texts = defdoc::FolderBrowserTextsOf(kind);
    if (!texts.title.empty()) setWindowTitle(QString::fromStdString(texts.title));
    // Only these kinds get a status line, and accept checks the folder only where there is one.
    if (kind == 259 || kind == 232 || kind == 260) {
        status_ = new QLabel(this);
        status_->setObjectName(QStringLiteral("folderStatus"));
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(status_, grid->rowCount(), 0, 1, -1);
        connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { CheckFolder(path); });
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) { CheckFolder(path); });
        // The start folder was set before the signals were connected, so it is checked by hand.
        CheckFolder(start);
    }
}

bool FolderBrowserDialogQt::CheckFolder(const QString& folder) {
    passes_ = defdoc::FolderPassesCheck(kind_, folder.toStdString());
    const defdoc::FolderBrowserTexts texts = defdoc::FolderBrowserTextsOf(kind_);
    if (status_) status_->setText(QString::fromStdString(passes_ ? texts.statusPassed : texts.statusFailed));
    // The dialog sets its own button state on a selection; this comes after.
    QTimer::singleShot(0, this, [this] {
        // passes_ is read when the timer fires, so after several quick changes the last check
        // decides. With the dialog as context object, the call is dropped if the dialog is gone by
        // then.
        if (auto* box = findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(passes_);
    });
    return passes_;
}

bool FolderBrowserDialogQt::IsOkEnabled() const { return passes_; }

void FolderBrowserDialogQt::accept() {
    const QStringList chosen = selectedFiles();
    // With nothing selected, the directory shown counts as the choice. The folder is checked again
    // because a typed name may never have been highlighted.
    const QString folder = chosen.isEmpty() ? directory().absolutePath() : chosen.front();
    if (status_ && !CheckFolder(folder)) return;
    QFileDialog::accept();
}

// ------------------------------------------------------------ the port

bool QtDefaultsDialogs::ChooseDesignCode(int& codeId) {
    DesignCodeDialogQt dialog(parent_);
    // Set before the dialog runs, so a cancelled choice gives -1; the other port methods leave the
    // caller's value untouched on cancel.
    codeId = -1;
    if (dialog.exec() != QDialog::Accepted) return false;
    codeId = dialog.ChosenCode();
    return true;
}

bool QtDefaultsDialogs::AskMonostrandAnchorTendon(int gridId, defdlg::MonostrandAnchorTendon& values) {
    AnchorTendonDialogQt dialog(true, gridId, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Mono();
    return true;
}

bool QtDefaultsDialogs::AskMultistrandAnchorTendon(int gridId, defdlg::MultistrandAnchorTendon& values) {
    AnchorTendonDialogQt dialog(false, gridId, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Multi();
    return true;
}

bool QtDefaultsDialogs::ChooseShrinkageStrain(int& choice) {
    ShrinkageDialogQt dialog(parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = dialog.Choice();
    return true;
}

bool QtDefaultsDialogs::Browse(int kind, std::string& folder) {
    FolderBrowserDialogQt dialog(kind, QString::fromStdString(defdoc::FolderBrowserStart(kind)), parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    // Accepting without a selection counts as success, with the caller's folder unchanged.
    if (chosen.isEmpty()) return true;
    std::string path = chosen.front().toStdString();
    // The path handed out ends in a separator: /data/jobs becomes /data/jobs/, while the root /
    // stays as it is.
    if (!path.empty() && path.back() != '/') path += '/';
    folder = path;
    return true;
}
