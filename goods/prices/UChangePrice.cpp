#include "goods/prices/UChangePrice.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/prices/UGoodsFilter.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

const QString kWho = QStringLiteral("FChangePrice");

const QString kListSql = kShownGoodsPrologue + QStringLiteral(
    "SELECT false AS Sel, K.K_Code, ") + kShownGoodsColumns + QStringLiteral(",\n"
    "       K.All_Inventory, K.Barcode, K.K_NuInBox, U.Name, K.K_PrKH AS L_P_Kharid, K.K_PrFo AS L_P_Forosh,\n"
    "       K.K_PrRe, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, K.K_PropID1, K.K_PropID2, K.K_PropID3, K.K_PropID4,\n"
    "       (K.All_Inventory * K.K_PrKH)::numeric(38,4) AS KArzesh, K.K_GI, K.M_Code\n"
    "FROM p CROSS JOIN dbo.KalaId K LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "WHERE K.Active AND ") + kGoodsFilterCondition + QStringLiteral("\nORDER BY K.K_Code");

// The replace page's tiers: the check box's caption, the box's name, the messages for 0
// and for a negative amount.
struct ReplaceTier {
    const char* caption;
    const char* box;
    const char* zero;
    const char* negative;
};
const ReplaceTier kReplace[7] = {
    {"اصلاح قيمت خـــريد ", "cx_prKH", "قیمت خرید را وارد نمایید.", "قيمت خريد کالا نمي توان منفي باشد"},
    {"اصلاح قيمت فروش عمده ", "Cx_prFo", "قیمت فروش را وارد نمایید", "قيمت فروش کالا نمي توان منفي باشد"},
    {"اصلاح قيمت خرده فروشی ", "Cx_prRe", "قیمت خرده فروشی را وارد نمایید", "قيمت خرده فروشي کالا نمي توان منفي باشد"},
    {"اصلاح قيمت مصرف کننده(فروش دوم) ", "Cx_PrFo2", "قيمت فروش دوم را وارد نمایید ", "قيمت فروش دوم کالا نمي توان منفي باشد"},
    {"اصلاح قيمت فروش سوم", "Cx_PrFo3", "قيمت فروش سوم کالارا وارد نمایید", "قيمت فروش سوم کالا نمي توان منفي باشد"},
    {"اصلاح قيمت فروش چهارم", "Cx_PrFo4", "قيمت فروش چهارم کالا را وارد نمایید", "قيمت فروش چهارم کالا نمي توان منفي باشد"},
    {"اصلاح قيمت فروش پنجم", "Cx_PrFo5", "قيمت فروش پنجم کالا را وارد نمایید", "قيمت فروش پنجم کالا نمي توان منفي باشد"},
};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TFChangePrice::TFChangePrice(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FChangePrice"));
    setWindowTitle(QStringLiteral("تغییر قیمت کالاهای انتخابی"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1300, 660);
    auto* root = new QVBoxLayout(this);

    auto* filters = new QGridLayout;
    root->addLayout(filters);
    filters->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 0, 0);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    filters->addWidget(E_Name, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral(" كد کالا :"), this), 1, 0);
    E_Code = ui::Named(new ui::LatinEdit(this), "E_Code");
    filters->addWidget(E_Code, 1, 1);
    Filter = new TGoodsFilter(this, *filters, 0, 2, QStringLiteral("گروه کالا :"), QStringLiteral("بخش کالا :"),
                              QStringLiteral("سازنده كالا :"));
    B_Filter = ui::Named(new QPushButton(QStringLiteral("فيلتر گذاري = F6"), this), "B_Filter");
    B_ClearFilter = ui::Named(new QPushButton(QStringLiteral("حذف فيلتر = Delete"), this), "B_ClearFilter");
    Ch_All = ui::Named(new QCheckBox(QStringLiteral("انتخاب همه"), this), "Ch_All");
    for (QPushButton* b : {B_Filter, B_ClearFilter})
        b->setAutoDefault(false);
    filters->addWidget(B_Filter, 0, 4);
    filters->addWidget(B_ClearFilter, 1, 4);
    filters->addWidget(Ch_All, 2, 0, 1, 2);

    MsKala.SetConnection(&FDM1->MSConnection1);
    MsKala.SetSQL(kListSql);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    using grid::SummaryKind;
    cxGrid1->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, false},
                         {QStringLiteral("KArzesh"), QStringLiteral("ارزش ريالي كالا"), 110, false, true, SummaryKind::Sum},
                         {QStringLiteral("P_Fo5"), QStringLiteral("قيمت فروش پنجم"), 95, false, true},
                         {QStringLiteral("P_Fo4"), QStringLiteral("قيمت فروش چهارم"), 95, false, true},
                         {QStringLiteral("P_Fo3"), QStringLiteral("قيمت فروش سوم"), 95, false, true},
                         {QStringLiteral("P_Fo2"), QStringLiteral("قيمت مصرف کننده"), 95, false, true},
                         {QStringLiteral("K_PrRe"), QStringLiteral("قيمت فروش خرده"), 100, true, true},
                         {QStringLiteral("L_P_Forosh"), QStringLiteral("قيمت فروش عمده"), 100, true, true},
                         {QStringLiteral("L_P_Kharid"), QStringLiteral("قيمت خريد كالا"), 100, false, true, SummaryKind::Sum},
                         {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در کارتن"), 80, false, true},
                         {QStringLiteral("All_Inventory"), QStringLiteral("موجودي "), 80, false, true, SummaryKind::Sum},
                         {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 250, true, true},
                         {QStringLiteral("K_UserCode"), QStringLiteral("كد کاربر"), 110, true, true},
                         {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, false, true}});
    for (const char* f : {"KArzesh", "L_P_Kharid"})
        cxGrid1->SetColumnSummaryFormat(QString::fromLatin1(f), QStringLiteral("###,###,###,###,###,###,###.ريال"));
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetEditable(true);
    cxGrid1->SetDataSet(&MtKala);
    cxGrid1->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // Ticked rows in the highlight colours.
    cxGrid1->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& bg, QColor& fg) {
        if (!ds.ViewValue(viewRow, ds.FieldByName(u"Sel").Index()).toBool())
            return false;
        bg = QColor(255, 255, 196);
        fg = QColor(0, 0, 128);
        return true;
    });
    grid::InstallGridMenu(*cxGrid1);
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), cxGrid1);
    connect(save, &QAction::triggered, this, [this] { cxGrid1->SaveLayout(); });
    cxGrid1->addAction(save);
    // The list on the reading side, the two pages beside it.
    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 1);
    middle->addWidget(cxGrid1, 3);

    Pages = ui::Named(new QTabWidget(this), "Pages");
    Tb_Replace = ui::Named(new QWidget(Pages), "Tb_Replace");
    auto* rg = new QGridLayout(Tb_Replace);
    for (int i = 0; i < 7; ++i) {
        Replace[i] = new QCheckBox(QString::fromUtf8(kReplace[i].caption), Tb_Replace);
        Replace[i]->setObjectName(QStringLiteral("Ch_") + QLatin1String(kReplace[i].box));
        Amount[i] = ui::Named(new ui::CurrencyEdit(Tb_Replace), kReplace[i].box);
        Amount[i]->SetThousands(true);
        rg->addWidget(Replace[i], i, 0);
        rg->addWidget(Amount[i], i, 1);
        connect(Replace[i], &QCheckBox::clicked, Amount[i], [this, i](bool on) {
            if (on)
                Amount[i]->setFocus();
        });
        Amount[i]->installEventFilter(this);
    }
    rg->setRowStretch(7, 1);
    Pages->addTab(Tb_Replace, QStringLiteral("جایگزینی قیمت"));
    Tb_Change = ui::Named(new QWidget(Pages), "Tb_Change");
    auto* cl = new QVBoxLayout(Tb_Change);
    Change = new TPriceChangeBox(Tb_Change);
    cl->addWidget(Change);
    cl->addStretch();
    Pages->addTab(Tb_Change, QStringLiteral("اصلاح قیمت"));
    middle->addWidget(Pages, 2);
    // Neither value chosen at first: the amount box waits for "مبلغ".
    Change->Sp_Percent->setEnabled(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Apply = ui::Named(new QPushButton(QStringLiteral("تائيد"), this), "B_Apply");
    B_Back = ui::Named(new QPushButton(QStringLiteral("Esc  بازگشت"), this), "B_Back");
    for (QPushButton* b : {B_Apply, B_Back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    Filter->AfterProducer = cxGrid1;
    connect(E_Name, &QLineEdit::textChanged, this, &TFChangePrice::NameSearch);
    connect(E_Code, &QLineEdit::textChanged, this, &TFChangePrice::CodeSearch);
    connect(Filter->CxGroup, &ui::LookupBox::Chosen, this, [this] {
        if (!Filter->CxGroup->HasChoice())
            Filter->CxSazande->setFocus();
    });
    connect(B_Filter, &QPushButton::clicked, this, [this] {
        RefreshList();
        cxGrid1->setFocus();
    });
    connect(B_ClearFilter, &QPushButton::clicked, this, &TFChangePrice::ClearFilter);
    connect(Ch_All, &QCheckBox::clicked, this, &TFChangePrice::TickAll);
    connect(B_Apply, &QPushButton::clicked, this, &TFChangePrice::Apply);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(Change, &TPriceChangeBox::ValueEntered, B_Apply, qOverload<>(&QWidget::setFocus));
    E_Name->installEventFilter(this);
    E_Code->installEventFilter(this);

    MtKala.OnFilterRecord = [this](db::DataSet& d) {
        const QString name = E_Name->text().trimmed();
        const QString code = E_Code->text().trimmed();
        if (!name.isEmpty()
            && !MatchesSearchPattern(d.FieldByName(u"K_Name1").AsString(), QStringLiteral("*") + MakeSearchPattern(name) + QStringLiteral("*")))
            return false;
        return code.isEmpty() || d.FieldByName(u"K_UserCode").AsString().contains(code, Qt::CaseInsensitive);
    };
    Filter->Open(kWho);
    RefreshList();
}

void TFChangePrice::FormShow()
{
    cxGrid1->RestoreLayout();
    E_Name->setFocus();
}

void TFChangePrice::RefreshList()
{
    TryDatabase(kWho, {}, [this] {
        MsKala.Close();
        Filter->Bind(MsKala.Params());
        MsKala.Open();
        MtKala.CopyFrom(MsKala);
        MtKala.SetFiltered(true);
    });
}

void TFChangePrice::applyLocalFilters()
{
    if (!MtKala.Active())
        return;
    MtKala.SetFiltered(false);
    MtKala.SetFiltered(true);
}

void TFChangePrice::NameSearch() { applyLocalFilters(); }
void TFChangePrice::CodeSearch() { applyLocalFilters(); }

void TFChangePrice::ClearFilter()
{
    Filter->Clear();
    {
        const QSignalBlocker a(E_Name), b(E_Code);
        E_Name->clear();
        E_Code->clear();
    }
    E_Name->setFocus();
    RefreshList();
}

void TFChangePrice::TickAll(bool on)
{
    if (!MtKala.Active())
        return;
    Ch_All->setChecked(on);
    const int at = MtKala.RecNo();
    MtKala.DisableControls();
    for (MtKala.First(); !MtKala.Eof(); MtKala.Next()) {
        MtKala.Edit();
        MtKala.FieldByName(u"Sel").SetAsBoolean(on);
        MtKala.Post();
    }
    MtKala.SetRecNo(at);
    MtKala.EnableControls();
}

void TFChangePrice::Tick(const QString& code, bool on)
{
    if (!MtKala.Locate(u"K_Code", QVariantList{code}))
        return;
    MtKala.Edit();
    MtKala.FieldByName(u"Sel").SetAsBoolean(on);
    MtKala.Post();
}

QStringList TFChangePrice::TickedCodes()
{
    // In list order, as shown.
    QStringList out;
    if (!MtKala.Active())
        return out;
    MtKala.CheckBrowseMode();
    const int sel = MtKala.FieldByName(u"Sel").Index();
    const int code = MtKala.FieldByName(u"K_Code").Index();
    for (int i = 0; i < MtKala.ViewRowCount(); ++i)
        if (MtKala.ViewValue(i, sel).toBool())
            out << MtKala.ViewValue(i, code).toString();
    return out;
}

bool TFChangePrice::CheckReplace()
{
    bool any = false;
    for (QCheckBox* c : Replace)
        any = any || c->isChecked();
    if (!any) {
        ShowMsg(QStringLiteral("هیچ قیمتی برای تفییر انتخاب نشده است"));
        Amount[0]->setFocus();
        return false;
    }
    auto value = [this](int i) { return Amount[i]->TryValue().value_or(Currency()); };
    auto refuse = [this](int i, const char* text) {
        ShowMsg(QString::fromUtf8(text));
        Amount[i]->SetValue(Currency());
        Amount[i]->setFocus();
        return false;
    };
    const Currency zero;
    for (int i = 0; i < 7; ++i) {
        if (!Replace[i]->isChecked())
            continue;
        const Currency v = value(i);
        if (v.IsZero())
            return refuse(i, kReplace[i].zero);
        if (v < zero)
            return refuse(i, kReplace[i].negative);
        // The pairs the tiers are compared in: purchase and wholesale, wholesale and retail
        // (a question), retail and consumer.
        if (i == 1 && Replace[0]->isChecked() && value(0) > zero && value(0) > v)
            return refuse(i, "قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد");
        if (i == 2 && Replace[1]->isChecked() && value(1) > zero && value(1) > v
            && !AskYesNo(QStringLiteral("شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\r\n"
                                        "آیا قیمتهای وارد شده صحیح می باشد؟"))) {
            Amount[2]->setFocus();
            return false;
        }
        if (i == 3 && Replace[2]->isChecked() && value(2) > zero && v < value(2))
            return refuse(i, "قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد");
    }
    return true;
}

bool TFChangePrice::Apply()
{
    const bool replace = Pages->currentWidget() == Tb_Replace;
    if (replace ? !CheckReplace() : !Change->CheckValues())
        return false;
    if (AskMsg(QStringLiteral("توجه نمایید که قیمت های وارد شده از سمت شما بر روی تمامی کالاهای انتخابی اعمال می شود."
                              "آیا مطمئن به انجام این کار می باشید؟"),
               mtConfirmation, {mbYes, mbNo, mbCancel})
            != mrYes
        || AskMsg(QStringLiteral("با انجام این عمل همه کالا های انتخاب شده تغییر قیمت خواهند داشت\r"
                                 " و امکان محاسبه قیمت قبلی توسط سیستم وجود ندارد\r"
                                 "آیا مطمئن به انجام این کار می باشید؟"),
                  mtConfirmation, {mbYes, mbNo, mbCancel})
               != mrYes)
        return false;

    const QStringList codes = TickedCodes();
    TGroupPriceChange change;
    change.filterKid = QStringLiteral("KC");
    Change->Fill(change);
    const QString ref = QStringLiteral("-") + Filter->CxItem->currentText();
    Currency prices[7];
    for (int i = 0; i < 7; ++i)
        prices[i] = Replace[i]->isChecked() ? Amount[i]->TryValue().value_or(Currency()) : Currency::FromRials(-1);
    bool failed = false;
    for (const QString& code : codes) {
        if (replace) {
            failed |= !UpdateKalaPrices(code, prices[0], prices[1], prices[2], prices[3], prices[4], prices[5], prices[6]);
        } else {
            // The goods code itself: the shown code may be empty for a goods item without
            // the code the company shows.
            change.filterValue = code;
            failed |= !RunGroupPriceChange(change, ref, QStringLiteral("خطا در اجرا پروسه"), false).Ok();
        }
    }
    RefreshList();
    if (!failed)
        ShowMsg(kMsgGroupPriceDone);
    clearEntries();
    return true;
}

void TFChangePrice::clearEntries()
{
    for (int i = 0; i < 7; ++i) {
        Replace[i]->setChecked(false);
        Amount[i]->SetValue(Currency());
    }
    Change->Reset();
    Ch_All->setChecked(false);
    TickAll(false);
}

bool TFChangePrice::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == E_Name && isEnter(key)) {
            cxGrid1->setFocus();
            return true;
        }
        if (o == E_Name && key == Qt::Key_Down) {
            E_Code->setFocus();
            return true;
        }
        if (o == E_Code && isEnter(key)) {
            cxGrid1->setFocus();
            return true;
        }
        if (o == E_Code && key == Qt::Key_Down) {
            Filter->CxGroup->setFocus();
            return true;
        }
        for (int i = 0; i < 7; ++i)
            if (o == Amount[i] && isEnter(key)) {
                (i < 6 ? static_cast<QWidget*>(Amount[i + 1]) : B_Apply)->setFocus();
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

void TFChangePrice::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        B_Filter->click();
        return;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && !qobject_cast<QLineEdit*>(focusWidget())) {
        ClearFilter();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
