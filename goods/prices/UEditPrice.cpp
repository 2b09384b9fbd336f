#include "goods/prices/UEditPrice.h"
#include "platform/db/StoredProc.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "goods/UKala.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

ui::CurrencyEdit* priceBox(QWidget* owner, const char* name)
{
    auto* b = ui::Named(new ui::CurrencyEdit(owner), name);
    b->SetThousands(true);
    b->setMinimumWidth(150);
    return b;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TFEditPrice::TFEditPrice(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FEditPrice"));
    setWindowTitle(QStringLiteral("اصلاح قيمت کالا"));
    B_Ok->setText(QStringLiteral("تائيد    Ctrl+S"));
    auto* root = new QVBoxLayout(this);

    LName = ui::Named(new QLabel(this), "LName");
    LName->setAlignment(Qt::AlignCenter);
    LName->setFrameShape(QFrame::StyledPanel);
    QFont title = LName->font();
    title.setBold(true);
    LName->setFont(title);
    root->addWidget(LName);

    auto* grid = new QGridLayout;
    root->addLayout(grid);
    cxCheckBox2 = ui::Named(new QCheckBox(QStringLiteral("اصلاح قيمت خـــريد "), this), "cxCheckBox2");
    cx_prKH = priceBox(this, "cx_prKH");
    cx_prKH->setEnabled(false);
    grid->addWidget(cxCheckBox2, 0, 0);
    grid->addWidget(cx_prKH, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("درصد"), this), 0, 2, Qt::AlignHCenter);

    Cx_prFo = priceBox(this, "Cx_prFo");
    Cx_prRe = priceBox(this, "Cx_prRe");
    Cx_PrFo2 = priceBox(this, "Cx_PrFo2");
    Cx_PrFo3 = priceBox(this, "Cx_PrFo3");
    Cx_PrFo4 = priceBox(this, "Cx_PrFo4");
    Cx_PrFo5 = priceBox(this, "Cx_PrFo5");
    Sale = {Cx_prFo, Cx_prRe, Cx_PrFo2, Cx_PrFo3, Cx_PrFo4, Cx_PrFo5};
    static const char* const captions[6] = {"اصلاح قيمت فـروش عمده :", "اصلاح قيمت خرده فروشي:",
                                            "اصلاح  قيمت مصرف کننده :\n(فروش دوم)", "اصلاح قيمت فروش سوم :",
                                            "اصلاح قيمت فروش چهارم:", "اصلاح قيمت فروش پنجم :"};
    static const char* const spins[6] = {"Sp_Fo", "Sp_RE", "Sp_Fo2", "Sp_Fo3", "Sp_Fo4", "Sp_Fo5"};
    static const char* const buttons[6] = {"SB_Fo", "SB_RE", "SB_Fo2", "SB_Fo3", "SB_Fo4", "SB_Fo5"};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
        grid->addWidget(l, i + 1, 0);
        grid->addWidget(Sale[i], i + 1, 1);
        Percent[i] = ui::Named(new QSpinBox(this), spins[i]);
        Percent[i]->setRange(0, 100000);
        Percent[i]->setLayoutDirection(Qt::LeftToRight);
        grid->addWidget(Percent[i], i + 1, 2);
        Compute[i] = ui::Named(new QToolButton(this), buttons[i]);
        Compute[i]->setText(QStringLiteral("="));
        Compute[i]->setToolTip(QStringLiteral("محاسبه مبلغ از روي درصد"));
        grid->addWidget(Compute[i], i + 1, 3);
        connect(Compute[i], &QToolButton::clicked, this, [this, i] { ComputePrice(i); });
        Percent[i]->installEventFilter(this);
        Sale[i]->installEventFilter(this);
    }
    cx_prKH->installEventFilter(this);

    auto* rounding = new QHBoxLayout;
    root->addLayout(rounding);
    cxCheckBox1 = ui::Named(new QCheckBox(QStringLiteral("مبالغ رند شوند"), this), "cxCheckBox1");
    Rg_Round = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("تا يک رقم"), QStringLiteral("تا دو رقم")}, this,
                                            Qt::Horizontal),
                         "Rg_Round");
    Rg_Round->SetItemIndex(0);
    Rg_Round->setEnabled(false);
    SpeedButton1 = ui::Named(new QPushButton(QStringLiteral("بروزساني مبالغ = F5"), this), "SpeedButton1");
    SpeedButton1->setAutoDefault(false);
    rounding->addWidget(cxCheckBox1);
    rounding->addWidget(Rg_Round);
    rounding->addStretch();
    rounding->addWidget(SpeedButton1);

    ChLast = ui::Named(new QCheckBox(QStringLiteral("تاثير گذار برروي آخرين قيمت"), this), "ChLast");
    ChLast->setChecked(true);
    ChLast->installEventFilter(this);
    root->addWidget(ChLast);
    root->addWidget(ButtonRow());

    connect(cxCheckBox2, &QCheckBox::toggled, cx_prKH, &QWidget::setEnabled);
    connect(cxCheckBox1, &QCheckBox::toggled, this, &TFEditPrice::roundingChanged);
    connect(Rg_Round, &ui::RadioGroup::Changed, this, [this](int) { roundingChanged(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFEditPrice::ComputeAll);
}

void TFEditPrice::roundingChanged()
{
    Rg_Round->setEnabled(cxCheckBox1->isChecked());
    nuRound_ = cxCheckBox1->isChecked() ? quint8(Rg_Round->ItemIndex() == 1 ? 2 : 1) : 0;
}

void TFEditPrice::SetPrices(const TGoodsPrices& p)
{
    cx_prKH->SetValue(p.kh);
    const Currency sale[6] = {p.fo, p.re, p.f2, p.f3, p.f4, p.f5};
    for (int i = 0; i < 6; ++i)
        Sale[i]->SetValue(sale[i]);
}

TGoodsPrices TFEditPrice::Prices() const
{
    auto v = [](const ui::CurrencyEdit* b) { return b->TryValue().value_or(Currency()); };
    return {v(cx_prKH), v(Cx_prFo), v(Cx_prRe), v(Cx_PrFo2), v(Cx_PrFo3), v(Cx_PrFo4), v(Cx_PrFo5)};
}

Currency TFEditPrice::PurchaseToWrite() const { return cxCheckBox2->isChecked() ? Prices().kh : Currency::FromRials(-1); }

void TFEditPrice::ComputePrice(int i)
{
    if (const auto p = MarkupPrice(cx_prKH->TryValue().value_or(Currency()), Percent[i]->value(), nuRound_))
        Sale[i]->SetValue(*p);
    Sale[i]->setFocus();
}

void TFEditPrice::ComputeAll()
{
    for (int i = 0; i < 6; ++i)
        ComputePrice(i);
}

bool TFEditPrice::CheckPriceTiers()
{
    const TGoodsPrices p = Prices();
    const Currency zero;
    auto refuse = [](ui::CurrencyEdit* box, const char* text) {
        ShowMsg(QString::fromUtf8(text));
        box->SetValue(Currency());
        box->setFocus();
        return false;
    };
    if (p.kh < zero)
        return refuse(cx_prKH, "قيمت خريد کالا نمي توان منفي باشد");
    if (p.fo < zero)
        return refuse(Cx_prFo, "قيمت فروش کالا نمي توان منفي باشد");
    if (p.kh > zero && p.fo > zero && p.kh > p.fo)
        return refuse(Cx_prFo, "قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد");
    if (p.re < zero)
        return refuse(Cx_prRe, "قيمت خرده فروشي کالا نمي توان منفي باشد");
    if (p.fo > zero && p.re > zero && p.fo > p.re
        && !AskYesNo(QStringLiteral("شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\r\n"
                                    "آیا قیمتهای وارد شده صحیح می باشد؟"))) {
        Cx_prRe->setFocus();
        return false;
    }
    if (p.f2 < zero)
        return refuse(Cx_PrFo2, "قيمت فروش دوم کالا نمي توان منفي باشد");
    if (p.re > zero && p.f2 > zero && p.f2 < p.re)
        return refuse(Cx_PrFo2, "قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد");
    if (p.f3 < zero)
        return refuse(Cx_PrFo3, "قيمت فروش سوم کالا نمي توان منفي باشد");
    if (p.f4 < zero)
        return refuse(Cx_PrFo4, "قيمت فروش چهارم کالا نمي توان منفي باشد");
    if (p.f5 < zero)
        return refuse(Cx_PrFo5, "قيمت فروش پنجم کالا نمي توان منفي باشد");
    return true;
}

bool TFEditPrice::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (!isEnter(key) && key != Qt::Key_Down)
        return TEditDialog::eventFilter(o, e);
    for (int i = 0; i < 6; ++i)
        if (o == Percent[i]) {
            if (!isEnter(key))
                return false;
            ComputePrice(i);
            return true;
        }
    // A price box: Enter to the next percent, Down to the next price; the fifth price and
    // ChLast to ChLast and the confirm button.
    QWidget* next = nullptr;
    if (o == cx_prKH)
        next = isEnter(key) ? static_cast<QWidget*>(Percent[0]) : Sale[0];
    for (int i = 0; i < 5; ++i)
        if (o == Sale[i])
            next = isEnter(key) ? static_cast<QWidget*>(Percent[i + 1]) : Sale[i + 1];
    if (o == Sale[5])
        next = ChLast;
    if (o == ChLast)
        next = B_Ok;
    if (!next)
        return TEditDialog::eventFilter(o, e);
    next->setFocus();
    return true;
}

void TFEditPrice::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        ComputeAll();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

void TFEditPrice::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    (cx_prKH->isEnabled() ? static_cast<QWidget*>(cx_prKH) : Percent[0])->setFocus();
}

// ---- The callers ----------------------------------------------------------------------

namespace {

bool runDialog(QWidget* owner, const QString& code, const QString& name, TGoodsPrices& prices, bool linePrice)
{
    TFEditPrice dlg(owner);
    dlg.LName->setText(name);
    dlg.SetPrices(prices);
    if (linePrice) {
        dlg.cxCheckBox2->setChecked(false);
        dlg.cx_prKH->setEnabled(false);
    }
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return false;
    const TGoodsPrices p = dlg.Prices();
    if (!UpdateKalaPrices(code, dlg.PurchaseToWrite(), p.fo, p.re, p.f2, p.f3, p.f4, p.f5))
        return false;
    const Currency purchase = prices.kh;
    prices = p;
    if (!dlg.cxCheckBox2->isChecked())
        prices.kh = purchase;
    return true;
}

} // namespace

bool EditGoodsPrices(QWidget* owner, const QString& code, const QString& name, TGoodsPrices& prices)
{
    return runDialog(owner, code, name, prices, false);
}

bool EditLinePrices(QWidget* owner, const QString& code, const QString& name, Currency unitPrice, TGoodsPrices& prices)
{
    prices = {};
    prices.kh = unitPrice;
    if (!TryDatabase(QStringLiteral("FEditPrice"), {}, [&] {
            db::StoredProc q(&FDM1->MSConnection1);
            q.SetStoredProcName(QStringLiteral("GoodsListPrices"));
            BindParams(q, {{"K_Code", code}});
            q.Open();
            if (q.IsEmpty())
                return;
            prices = PricesOfRow(q);
            prices.kh = unitPrice;
        }))
        return false;
    return runDialog(owner, code, name, prices, true);
}

void EditFocusedGoodsPrices(TFKala& f)
{
    db::Query& row = f.TKalaId;
    if (!row.Active() || row.IsEmpty())
        return;
    const QString code = row.FieldByName(u"K_Code").AsString();
    TGoodsPrices p = PricesOfRow(row);
    if (!EditGoodsPrices(&f, code, row.FieldByName(u"K_Name1").AsString(), p))
        return;
    f.RefreshList();
    ShowMsg(kMsgPriceCorrected);
    if (!Session().UserCode.trimmed().isEmpty())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindEdit, QStringLiteral("اصلاح قیمت کالا"), code);
    f.Grid->setFocus();
}
