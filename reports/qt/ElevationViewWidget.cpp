#include "reports/qt/ElevationViewWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InSpansDataSet.h"
#include "ui/qt/ChildFrames.h"

namespace elevationview_qt {
constexpr int kFrameKind = 229;
constexpr int kFirstInputPage = 1, kLastInputPage = 8;
}  // namespace elevationview_qt

CElevationViewWidget::CElevationViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent),
      view_(CElevationView::ModeOfViewId(viewId)),
      print_(new PrintViewWidget(this)) {
    setObjectName(QString::fromStdString(className));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(print_);
    print_->State().SetViewType(viewId);
    print_->viewport()->installEventFilter(this);
    print_->installEventFilter(this);
    print_->viewport()->setCursor(Qt::CrossCursor);
    setFocusProxy(print_);
}

CElevationViewWidget::~CElevationViewWidget() { print_->SetRoot(nullptr); }

void CElevationViewWidget::Register() {
    for (const char* name : {"CElevationView", "CPlanView", "CFullElevationView"}) {
        const std::string className = name;
        view_factory::Register(className, [className](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
            return new CElevationViewWidget(doc, viewId, className, parent);
        });
    }
}

double CElevationViewWidget::Signature() const {
    auto* frame = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(elevationview_qt::kFrameKind));
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return 0.0;
    double s = static_cast<double>(reinterpret_cast<uintptr_t>(frame) % 9973) + spans->numOfSpans * 1e-3;
    for (int i = 0; i <= spans->numOfSpans + 1; ++i)
        s += 1e-6 * (spans->GetSpanLength(i) + 7.0 * spans->slabDepth.Get(i) + 3.0 * spans->panelWidth.Get(i, 1) +
                     5.0 * spans->panelWidth.Get(i, 2));
    return s;
}

void CElevationViewWidget::RebuildPicture() {
    auto* frame = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(elevationview_qt::kFrameKind));
    print_->SetRoot(nullptr);
    view_.RefreshView(frame, &print_->State());
    print_->SetRoot(view_.GetRoot());
    builtFrom_ = Signature();
    print_->viewport()->update();
}

void CElevationViewWidget::showEvent(QShowEvent* event) {
    CViewWidget::showEvent(event);
    RebuildPicture();
}

void CElevationViewWidget::FollowLocation(float location) {
    std::vector<CGridBaseView*> grids;
    std::vector<CBaseChildFrame*> frames;
    for (int id = elevationview_qt::kFirstInputPage; id <= elevationview_qt::kLastInputPage; ++id)
        if (CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(id)) {
            frames.push_back(frame);
            if (auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView())) grids.push_back(&grid->View());
        }
    FollowFrameLocation(location, grids);
    for (CBaseChildFrame* frame : frames)
        for (CSectionPaneWidget* pane : frame->findChildren<CSectionPaneWidget*>()) pane->ShowLocation();
}

bool CElevationViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == print_->viewport() && event->type() == QEvent::Paint && builtFrom_ != Signature())
        RebuildPicture();
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            const DevicePoint doc = print_->State().ClientToDoc(at.x(), at.y());
            float x = 0.0f;
            if (view_.PickAt(doc.x, doc.y, &x)) {
                FollowLocation(x);
                print_->viewport()->update();
                print_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    if (watched == print_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        if (shift && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            float x = 0.0f;
            if (view_.StepPoint(key->key() == Qt::Key_Right, &x)) {
                FollowLocation(x);
                print_->viewport()->update();
            }
            return true;
        }
    }
    return CViewWidget::eventFilter(watched, event);
}
