#include "ledger/UVoucherParts.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "ledger/UChart.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainForm.h"
#include "shell/UMainModes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

void ShowVoucherBalance(const TBalanceLabels& l, Currency bed, Currency bes)
{
    l.bed->setText(CurrToGroupedStr(bed));
    l.bes->setText(CurrToGroupedStr(bes));
    if (bed == bes) {
        l.caption->hide();
        l.mande->hide();
        l.taraz->show();
        return;
    }
    l.taraz->hide();
    l.caption->show();
    l.mande->show();
    l.mande->setText(CurrToGroupedStr(bed > bes ? bed - bes : bes - bed));
    l.mande->setToolTip(bed > bes ? QStringLiteral("بستانکار +") : QStringLiteral("بدهکار +"));
}

void ShowAccountPath(QLabel* const (&levels)[4], const QString& code, const QString& who)
{
    for (int lvl = 1; lvl <= 4; ++lvl) {
        QString name;
        const int len = AccLevelLength(lvl);
        if (!code.isEmpty() && len > 0 && code.size() >= len)
            TryDatabase(who, QString(), [&] { name = AccountName(code.left(len)); });
        levels[lvl - 1]->setText(name);
        levels[lvl - 1]->setToolTip(name);
    }
}

int StepTarget(const QList<int>& numbers, const QString& boxText, int direction)
{
    if (numbers.size() <= 1)
        return 0;
    bool ok = false;
    const int current = boxText.trimmed().toInt(&ok);
    const qsizetype at = ok ? numbers.indexOf(current) : -1;
    if (at < 0)
        return numbers.last();
    return numbers[qBound<qsizetype>(0, at + direction, numbers.size() - 1)];
}

void SearchArticles(db::DataSet& a, grid::GridView& grid, QLineEdit& box, QRadioButton& fromHere, bool& found,
                    bool wholeValue)
{
    const QString text = wholeValue ? box.text().trimmed() : box.text();
    if (text.trimmed().isEmpty() || !a.Active() || a.IsEmpty())
        return;
    const int back = a.RecNo();
    const int from = fromHere.isChecked() && found ? back + 1 : 1;
    static const char16_t* fields[] = {u"Acc_Code", u"Acc_Name", u"NOTE", u"BEDEH", u"BESTAN"};
    for (int row = from; row <= a.RecordCount(); ++row) {
        a.SetRecNo(row);
        QStringList values;
        for (const char16_t* f : fields) {
            const db::Field& fd = a.FieldByName(f);
            values << (fd.Kind() == db::FieldKind::Numeric ? fd.AsCurrency().ToPlainString() : fd.AsString());
        }
        int hit = -1;
        if (wholeValue) {
            for (int i = 0; i < values.size() && hit < 0; ++i)
                if (values[i].trimmed().compare(text, Qt::CaseInsensitive) == 0)
                    hit = i;
        } else if ((values.join(u' ') + u' ').contains(text)) {
            for (int i = 0; i < values.size() && hit < 0; ++i)
                if (values[i].contains(text))
                    hit = i;
            if (hit < 0)
                hit = 0;
        }
        if (hit >= 0) {
            found = true;
            const int col = grid.ModelColumn(QString::fromUtf16(fields[hit]));
            if (col >= 0)
                grid.setCurrentIndex(grid.model()->index(row - 1, col));
            grid.setFocus();
            fromHere.setChecked(true);
            return;
        }
    }
    a.SetRecNo(back);
    found = false;
    ShowMsg(kMsgNotFoundInVoucher);
    box.setFocus();
    box.selectAll();
}

std::optional<QDate> AskVoucherDate(const QFont& font)
{
    QString text;
    if (!InputQueryDate(font, QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ سند را وارد نماييد"), text)
        || text.isEmpty())
        return std::nullopt;
    const QDate date = FarsiStrToDate(text);
    if (!date.isValid())
        return std::nullopt;
    if (date > sys::Clock::Today() && AskYesNo(kAskFutureDate))
        return std::nullopt;
    if (FDM0 && FDM0->BeginYearDate.isValid() && date < FDM0->BeginYearDate.date()) {
        ShowMsg(kMsgBeforeYear);
        return std::nullopt;
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && date > FDM0->EndYearDate.date()) {
        ShowMsg(kMsgAfterYear);
        return std::nullopt;
    }
    return date;
}

QColor VoucherAmountColour(const db::DataSet& ds, int row, const db::Field& f)
{
    const bool bed = f.FieldName().compare(u"BEDEH", Qt::CaseInsensitive) == 0;
    if (!bed && f.FieldName().compare(u"BESTAN", Qt::CaseInsensitive) != 0)
        return QColor();
    const Currency v = db::ValueConv::AsCurrency(ds.ViewValue(row, f.Index()));
    return v > Currency() ? QColor(bed ? Qt::darkRed : Qt::darkBlue) : QColor();
}

void PrintVoucherReport(const QString& group, int nuSanad, bool fixed)
{
    const QString name = FDM1->CreateSelectReport(group);
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(nuSanad);
    r.SetObjectText(QStringLiteral("Name"), fixed ? QStringLiteral("  قطعي شده") : QStringLiteral("  قطعي نشده"));
    FDM1->ShowMyReport(Co_HeaderV, false);
}

void ShowVoucherWindow(const QString& formClass, const QString& objectName, int mNum,
                       const std::function<QWidget*(QWidget* owner)>& make)
{
    const auto number = [mNum](QWidget* w) {
        if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("SEdit1")))
            box->setText(QString::number(mNum));
    };
    TActionDispatcher* d = MainForm ? &MainForm->Actions() : nullptr;
    if (d) {
        if (QMdiSubWindow* sub = d->FindMdiChild(objectName); sub && sub->widget()) {
            QWidget* w = sub->widget();
            d->BringToFront(w);
            number(w);
            QMetaObject::invokeMethod(w, "SEdit1KeyDown", Q_ARG(int, Qt::Key_Return));
            return;
        }
    }
    Act_Type_Mosh = QStringLiteral("View");
    if (d) {
        TActionDef def;
        def.formClass = formClass;
        def.find = TFindKind::NoFind;
        def.finish = [number](QWidget* w) {
            number(w);
            QMetaObject::invokeMethod(w, "Show_Form");
        };
        d->OpenScreen(def);
    } else if (QWidget* w = make(ui::MainWindow())) {
        w->setWindowFlag(Qt::Window, true);
        w->setAttribute(Qt::WA_DeleteOnClose);
        number(w);
        QMetaObject::invokeMethod(w, "Show_Form");
        w->show();
    }
    Act_Type_Mosh.clear();
}
