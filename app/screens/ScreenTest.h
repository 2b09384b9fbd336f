#pragma once
// What the screen tests share: the helpers that show a window as the program shows it and
// look at it, and the fixture (a signed-in company world, the data modules, the main window).
// The tests of each folder's windows are a program of their own (app/screens/<folder>).

#include "admin/UCo_NE.h"
#include "admin/UOption_Accounting.h"
#include "app/UStartup.h"
#include "core/Fonts.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFast.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UAssistant.h"
#include "core/UPropertis.h"
#include "core/UReporter.h"
#include "core/USelectReport.h"
#include "core/UAccess.h"
#include "core/USession.h"
#include "goods/UGroupItem.h"
#include "goods/search/USearchKala.h"
#include "goods/UKala_NE.h"
#include "goods/UKala.h"
#include "goods/UKalaProperty.h"
#include "goods/labels/U_Label.h"
#include "goods/labels/UPrintBarcode.h"
#include "goods/USazandeh.h"
#include "goods/UUnit.h"
#include "goods/variants/UColor.h"
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UModel_Color.h"
#include "shell/UActionDispatch.h"
#include "goods/prices/UChangePrice.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGroupPricePanel.h"
#include "goods/prices/UKalaMinMax.h"
#include "goods/prices/UKalaPrices.h"
#include "goods/prices/UPriceList.h"
#include "ledger/UFindCode.h"
#include "parties/UselectTarafHesab.h"
#include "parties/USaham.h"
#include "parties/UGuys.h"
#include "payroll/UPersonnel_NE.h"
#include "platform/db/Query.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "core/UDM2.h"
#include "core/USession.h"
#include "ledger/USearchCode.h"
#include "ledger/UAccCode.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "ledger/USearchGuyTafzil.h"
#include "tests/company/CompanyWorld.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/USendFax.h"
#include "platform/system/Keyboard.h"
#include "platform/system/Paths.h"
#include "ledger/UAssignFreeTafzil.h"
#include "ledger/UExpCenter.h"
#include "ledger/UAssets.h"
#include "ledger/UAssetsAction.h"
#include "ledger/UAssets_NE.h"
#include "parties/UConvertDraftGuy.h"
#include "ledger/URep_StandardSanad.h"
#include "ledger/UFreeTafzil.h"
#include "ledger/UFreeTafzil_NE.h"
#include "ledger/USearchFreeTafzil.h"
#include "core/UDM0.h"
#include "parties/UNGuys.h"
#include "platform/widgets/CurrencyEdit.h"
#include "parties/UPGS_Code.h"
#include "platform/net/TaxServiceStandIn.h"
#include "parties/URegion.h"
#include "parties/UGuyGroup.h"
#include "parties/UPickPanel.h"
#include "parties/UTGuyGroup.h"
#include "parties/URepGuys.h"
#include "platform/grid/TreeGridView.h"
#include "channels/UCapillary_NE.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/UAnbarId_NE.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/UAnbarPart.h"
#include "warehouse/UKala_Anbar.h"
#include "warehouse/URepAnbar.h"
#include "goods/UKalaSector.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/documents/UTransKala.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/USelectModel.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "ledger/UFindSanad.h"
#include "ledger/UFixSanad.h"
#include "ledger/UHesabGuide.h"
#include "ledger/URepAsnad.h"
#include "ledger/UReviewActionsSanad.h"
#include "ledger/UView_DirectInsanad.h"
#include "ledger/UReplaceAccKarkerd.h"
#include "shell/UAbout.h"
#include "shell/UContact.h"
#include "shell/UDefined_Value.h"
#include "shell/UGroupUser.h"
#include "shell/UMainActions.h"
#include "shell/UMainForm.h"
#include "shell/UMainMenus.h"
#include "shell/UShortCut.h"
#include "shell/UUsers.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ShowWhole.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <string_view>
#include <QToolButton>
#include <QTreeWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qxscreens {

// The main window's action of that name, as its row defines it.
inline TActionDef action(const char* name)
{
    for (const TMainActionRow& row : MainActionRows())
        if (qstrcmp(row.name, name) == 0)
            return MainActionDef(row);
    return TActionDef{};
}

// The whole display as a person sees it now.
inline void saveScreen(const QString& name)
{
    QScreen* s = QGuiApplication::primaryScreen();
    s->grabWindow(0).save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-%1.png").arg(name)));
}

// Waits until the window shows under the window manager, with its frame.
inline void waitShown(QWidget& w)
{
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Its frame, where the window manager gives it one.
    if (!(w.windowFlags() & Qt::FramelessWindowHint))
        (void)QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); }, 1000);
    QTest::qWait(50);  // the window manager's last moves and the first paint
}

// The window lies on the screen whole and each of its visible buttons inside it.
inline QStringList faultsOf(QWidget& w)
{
    QStringList faults;
    const QRect screen = w.screen()->geometry();
    if (!screen.contains(w.frameGeometry()))
        faults << QStringLiteral("window %1 off the screen %2")
                      .arg(QString::number(w.frameGeometry().x()) + u',' + QString::number(w.frameGeometry().y()) + u' '
                           + QString::number(w.frameGeometry().width()) + u'x' + QString::number(w.frameGeometry().height()),
                           QString::number(screen.width()) + u'x' + QString::number(screen.height()));
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || b->window() != &w || b->inherits("QToolButton") || b->size().isEmpty())
            continue;
        bool scrolled = false;  // a page that scrolls brings its buttons into view
        for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
            scrolled = scrolled || p->inherits("QAbstractScrollArea");
        if (scrolled)
            continue;
        // Inside the window, and not cut by what holds it.
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        QRect shown = r;
        for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
            shown &= QRect(p->mapTo(&w, QPoint(0, 0)), p->size());
        if (!w.rect().contains(r) || shown.width() < r.width() * 3 / 4 || shown.height() < r.height() * 3 / 4)
            faults << QStringLiteral("button \"%1\" cut off").arg(b->text());
    }
    // A grid shows its columns whole, unless the window already takes the screen's width.
    if (w.frameGeometry().width() < screen.width())
        for (QHeaderView* h : w.findChildren<QHeaderView*>()) {
            auto* view = qobject_cast<QAbstractItemView*>(h->parentWidget());
            if (h->orientation() == Qt::Horizontal && h->isVisibleTo(&w) && view && h->length() > view->viewport()->width())
                faults << QStringLiteral("grid %1 hides columns (%2 of %3 pixels shown)")
                              .arg(view->objectName())
                              .arg(view->viewport()->width())
                              .arg(h->length());
        }
    return faults;
}

// Shows a window as the program shows it (a dialog through ui::ExecModal, so the
// script's step sees it), looks at it and saves the screen.
inline void lookAt(QWidget& w, const QString& name, QStringList& faults)
{
    waitShown(w);
    saveScreen(name);
    for (const QString& f : faultsOf(w))
        faults << name + QStringLiteral(": ") + f;
}

inline qxtest::DialogScript::Action looking(const QString& name, QStringList& faults, int result = mrCancel)
{
    return [name, &faults, result](QDialog& d) {
        lookAt(d, name, faults);
        d.done(result);
    };
}

} // namespace qxscreens

using namespace qxscreens;

class TScreenTest : public QObject {
protected:
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TMainForm> main;
    QStringList faults;

    // The display, every folder's screens, a signed-in company world with its data modules,
    // and the main window shown.
    void SetUp(const QString& world)
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
        SetupApplicationFont();
        SetProgramIcon();  // as start-up does: the program's icon on every window, not the toolkit's
        RegisterScreens();
        w = std::make_unique<qxtest::CompanyWorld>(world, qxtest::SignedIn);
        qxtest::DialogScript quiet;
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm1->DataModuleCreate();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        main = std::make_unique<TMainForm>();
        main->FirstActivation = false;  // no login asked by the activation
        main->show();
        waitShown(*main);
    }
    // Everything put back; the faults every window showed, at the end.
    void TearDown()
    {
        main.reset();
        FDM2 = nullptr;
        FDM1 = nullptr;
        dm2.reset();
        dm1.reset();
        w.reset();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};
