#include "app/qt/FilePreviewPane.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/FilePreview.h"

void AttachFilePreview(QFileDialog& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* pane = new QWidget(&dialog);
    pane->setObjectName("FilePreview");
    auto* v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    auto* check = new QCheckBox(QObject::tr("Preview"), pane);
    check->setObjectName("1014");
    check->setChecked(true);
    auto* text = new QPlainTextEdit(pane);
    text->setObjectName("960");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setMinimumHeight(140);
    v->addWidget(check);
    v->addWidget(text);
    grid->addWidget(pane, grid->rowCount(), 0, 1, grid->columnCount());
    // The selected file; empty for a folder or nothing.
    auto* selected = new QString;
    QObject::connect(pane, &QObject::destroyed, [selected] { delete selected; });
    auto refresh = [check, text, selected] {
        if (check->isChecked() && !selected->isEmpty())
            text->setPlainText(QString::fromStdString(FilePreviewText(selected->toStdString())));
        else
            text->clear();
    };
    QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [selected, refresh](const QString& path) {
        *selected = QFileInfo(path).isFile() ? path : QString();
        refresh();
    });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, pane, [selected, refresh](const QString&) {
        selected->clear();
        refresh();
    });
    QObject::connect(check, &QCheckBox::toggled, pane, [refresh](bool) { refresh(); });
}
