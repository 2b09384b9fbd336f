#include "admin/UCo_NE.h"

#include "branch/UDM_Branch.h"
#include "core/UAdminAccount.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFolderHelpers.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UServerIni.h"
#include "core/USession.h"
#include "core/USharedOperations.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Scripts.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Lines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNotice = QStringLiteral(
    "در ورود مشخصات شرکت دقت لازم را مبذول نماييد ، چونکه ثبتهاي مربوط به اسناد حسابداري شرکت شما ، بر اساس \r\r"
    "مشخصات انتخابي شما در اين بخش ايجاد مي گردد و اين تنظيمات ديگر قابل تغيير نمي باشند.\r\r"
    "در صورت عدم اگاهي  نسبت به تنظيمات از کتاب راهنماي کار با نرم افزار کمک گرفته و تنظيمات صحيح را انتخاب نماييد.");

// Typed keys each kind of box accepts (besides Backspace).
enum class Keys { Any, Letters, Digits, WebMail };

bool accepts(Keys k, QChar c)
{
    const char16_t u = c.unicode();
    const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    const bool digit = u >= '0' && u <= '9';
    switch (k) {
    case Keys::Any: return true;
    case Keys::Letters: return latin;
    case Keys::Digits: return digit || u == '-';
    case Keys::WebMail: return latin || digit || u == '*' || u == '-' || u == '.' || u == '@' || u == '_';
    }
    return false;
}

QVariant textOrNull(const QLineEdit* e)
{
    return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text());
}

QString multiline(const QString& s) { return ui::PlainLineBreaks(s); }

} // namespace

QString TFCo_NE::DefaultPasswordBoxText()
{
    return OpenServerIni()->value(QStringLiteral("NewCompany/PasswordBoxText"), QStringLiteral("1234567890")).toString();
}

QString TFCo_NE::DefaultProducerCode()
{
    return OpenServerIni()->value(QStringLiteral("NewCompany/ProducerCode"), QStringLiteral("62600001")).toString();
}

QString TFCo_NE::TemplateFileName(bool storeCoding, const QString& serverKind, const QString& version)
{
    int sum = 0;
    for (QChar c : version)
        if (c.isDigit())
            sum += c.digitValue();
    return (storeCoding ? QStringLiteral("A_") : QStringLiteral("D_")) + QStringLiteral("QX_EDB") + serverKind.right(2)
           + u'_' + QString::number(sum);
}

QString TFCo_NE::ValuationCode(int index)
{
    static const char* codes[] = {"f", "a", "l", "P"};
    return index >= 0 && index < 4 ? QString::fromLatin1(codes[index]) : QStringLiteral("f");
}

bool TFCo_NE::BranchMode()
{
    const TBranchInstallationKind k = TFDM_Branch::InstallationKind();
    return k == TBranchInstallationKind::Dependent || k == TBranchInstallationKind::Independent;
}

// ---------------------------------------------------------------------------------------

TFCo_NE::TFCo_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCo_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح مشخصات شرکت"));
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    // The notice in one label, its heading first, so that no word of it lies under the
    // heading.
    auto* noticeText = new QLabel(QStringLiteral("کاربر محترم : ") + multiline(kNotice));
    noticeText->setObjectName(QStringLiteral("NoticeText"));
    noticeText->setWordWrap(true);
    noticeText->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    main->addWidget(noticeText);
    cxPageControl1 = new QStackedWidget;
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // The page is taller than many screens: it scrolls when the screen is too short.
    PageScroll = new QScrollArea;
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setWidgetResizable(true);
    PageScroll->setFrameShape(QFrame::NoFrame);
    PageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageScroll->setWidget(cxPageControl1);
    main->addWidget(PageScroll, 1);
    buildNewCompanyPage();
    cxPageControl1->addWidget(NewCo_DB);
    cxPageControl1->setCurrentWidget(NewCo_DB);
}

TFCo_NE::~TFCo_NE() = default;

void TFCo_NE::buildNewCompanyPage()
{
    NewCo_DB = new QWidget;
    NewCo_DB->setObjectName(QStringLiteral("NewCo_DB"));
    auto* page = new QVBoxLayout(NewCo_DB);
    // Two columns, so that the page fits a screen of 768 lines: the company's identity
    // and address at the right, its options and first year at the left.
    auto* columns = new QHBoxLayout;
    auto* identity = new QVBoxLayout;
    auto* options = new QVBoxLayout;
    columns->addLayout(identity, 3);
    columns->addLayout(options, 2);
    page->addLayout(columns);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    top->addLayout(form, 1);
    identity->addLayout(top);
    identity->addStretch();

    auto edit = [&](QLineEdit*& e, const char* name, const QString& label, int maxLength, bool ltr, QWidget* beside = nullptr) {
        e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength)
            e->setMaxLength(maxLength);
        if (ltr)
            e->setLayoutDirection(Qt::LeftToRight);
        e->installEventFilter(this);
        if (!beside) {
            form->addRow(label, e);
            return;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(beside);
        form->addRow(label, row);
    };
    edit(Ed_CoName, "Ed_CoName", QStringLiteral("نام شرکت :"), 70, false);
    B_DbNameHelp = new QToolButton;
    B_DbNameHelp->setObjectName(QStringLiteral("B_DbNameHelp"));
    B_DbNameHelp->setText(QStringLiteral("?"));
    connect(B_DbNameHelp, &QToolButton::clicked, this, [] { ShowMsg(cone::kMsgDbNameHelp); });
    edit(Ed_CoDB, "Ed_CoDB", QStringLiteral("نام پايگاه داده ها:"), 10, true, B_DbNameHelp);
    // Letters only, also for pasted text: the name becomes a database and folder name.
    Ed_CoDB->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,10}")), Ed_CoDB));
    edit(Ed_NCode, "Ed_NCode", QStringLiteral("شناسه ملی :"), 0, false);
    edit(Ed_TaxCode, "Ed_TaxCode", QStringLiteral("شماره اقتصادي:"), 0, false);
    edit(Ed_RegCode, "Ed_RegCode", QStringLiteral("شماره ثبت :"), 0, false);
    edit(Ed_ProvinceName, "Ed_ProvinceName", QStringLiteral(" اســــتان :"), 0, false);
    edit(Ed_RegionName, "Ed_RegionName", QStringLiteral("شهرستان :"), 0, false);
    edit(Ed_CityName, "Ed_CityName", QStringLiteral("شـــهر :"), 0, false);
    edit(Ed_CoAdd, "Ed_CoAdd", QStringLiteral("نشانـي :"), 0, false);
    edit(Ed_PostalCode, "Ed_PostalCode", QStringLiteral("کد پستي :"), 0, false);
    edit(Ed_CoTel1, "Ed_CoTel1", QStringLiteral("تلفـــــن 1:"), 0, true);
    edit(Ed_CoTel2, "Ed_CoTel2", QStringLiteral("تلفـــــن 2:"), 0, true);
    edit(Ed_CoFax, "Ed_CoFax", QStringLiteral("تلفن / فاکس :"), 0, true);
    edit(Ed_CoWeb, "Ed_CoWeb", QStringLiteral("وب سايت :"), 0, true);
    edit(Ed_CoMail, "Ed_CoMail", QStringLiteral("پست الکترونيک :"), 0, true);

    // Logo: the button until a picture is chosen, then the picture with its menu.
    auto* logo = new QVBoxLayout;
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("انتخاب لوگوي شرکت"));
    SpeedButton1->setText(QStringLiteral("..."));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFCo_NE::SpeedButton1Click);
    Image2 = new QLabel;
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(120, 120);
    Image2->setScaledContents(true);
    Image2->setContextMenuPolicy(Qt::CustomContextMenu);
    Image2->installEventFilter(this);
    Image2->hide();
    connect(Image2, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("تغيير لوگوي انتخاب شده"), this, &TFCo_NE::SpeedButton1Click);
        menu.addAction(QStringLiteral("حذف کوگوي انتخاب شده"), this, &TFCo_NE::RemoveLogo);
        menu.exec(Image2->mapToGlobal(at));
    });
    logo->addWidget(SpeedButton1);
    logo->addWidget(Image2);
    logo->addStretch();
    top->addLayout(logo);

    // Valuation and coding.
    RzRadioGroup1 = new QGroupBox(QStringLiteral(" نوع ارزش گذاري "));
    RzRadioGroup1->setObjectName(QStringLiteral("RzRadioGroup1"));
    ValuationChoice = new QButtonGroup(this);
    auto* vl = new QVBoxLayout(RzRadioGroup1);
    const QString valuations[] = {QStringLiteral("Fifo"), QStringLiteral("Avg"), QStringLiteral("Lifo"),
                                  QStringLiteral("P (ویژه هایپرمارکت )")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(valuations[i]);
        ValuationChoice->addButton(r, i);
        if (i < 3) {
            vl->addWidget(r);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(r);
        B_ValuationHelp = new QToolButton;
        B_ValuationHelp->setObjectName(QStringLiteral("B_ValuationHelp"));
        B_ValuationHelp->setText(QStringLiteral("?"));
        row->addWidget(B_ValuationHelp);
        vl->addLayout(row);
    }
    ValuationChoice->button(0)->setChecked(true);
    ValuationPanel = new QWidget;
    ValuationPanel->setObjectName(QStringLiteral("ValuationPanel"));
    {
        auto* l = new QVBoxLayout(ValuationPanel);
        auto* t = new QLabel(multiline(cone::kMsgValuationP));
        t->setWordWrap(true);
        l->addWidget(t);
        auto* ok = new QPushButton(QStringLiteral("تاييد    Ctrl+S"));
        connect(ok, &QPushButton::clicked, ValuationPanel, &QWidget::hide);
        l->addWidget(ok);
    }
    ValuationPanel->hide();
    vl->addWidget(ValuationPanel);
    connect(B_ValuationHelp, &QToolButton::clicked, ValuationPanel, &QWidget::show);

    RzRadioGroup2 = new QGroupBox(QStringLiteral("  نوع کدينگ حسابداري "));
    RzRadioGroup2->setObjectName(QStringLiteral("RzRadioGroup2"));
    CodingChoice = new QButtonGroup(this);
    auto* cl = new QVBoxLayout(RzRadioGroup2);
    const QString codings[] = {QStringLiteral("کدينگ استانــــدارد"), QStringLiteral("کدينگ فروشگاهي")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(codings[i]);
        CodingChoice->addButton(r, i);
        cl->addWidget(r);
    }
    CodingChoice->button(0)->setChecked(true);
    RzRadioGroup2->setEnabled(false);
    options->addWidget(RzRadioGroup1);
    options->addWidget(RzRadioGroup2);

    // Administrator password.
    RzCheckBox1 = new QCheckBox(QStringLiteral("كلمه ورود عبور مدير نرم افزار "));
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox1->installEventFilter(this);
    options->addWidget(RzCheckBox1);
    PassPanel = new QWidget;
    PassPanel->setObjectName(QStringLiteral("PassPanel"));
    auto* pl = new QFormLayout(PassPanel);
    for (auto [e, name, label] : {std::tuple{&ED_Pass, "ED_Pass", QStringLiteral("رمز ورود :")},
                                  std::tuple{&ED_RPass, "ED_RPass", QStringLiteral("تكرار رمز ورود :")}}) {
        *e = new QLineEdit(DefaultPasswordBoxText());
        (*e)->setObjectName(QString::fromLatin1(name));
        (*e)->setEchoMode(QLineEdit::Password);
        (*e)->setLayoutDirection(Qt::LeftToRight);
        (*e)->installEventFilter(this);
        pl->addRow(label, *e);
    }
    PassPanel->setEnabled(false);
    connect(RzCheckBox1, &QCheckBox::toggled, PassPanel, &QWidget::setEnabled);
    options->addWidget(PassPanel);

    // The first fiscal year.
    auto* year = new QGroupBox(QStringLiteral("اطلاعات مربوط به اولين سال مالي"));
    auto* yl = new QFormLayout(year);
    const QDate today = sys::Clock::Today();
    const QString todaySolar = DateToFarsiStr(today);
    Ed_YearSal = new QSpinBox;
    Ed_YearSal->setObjectName(QStringLiteral("Ed_YearSal"));
    Ed_YearSal->setRange(1380, 1500);
    Ed_YearSal->setValue(todaySolar.left(4).toInt());
    Ed_YearSal->setLayoutDirection(Qt::LeftToRight);
    Ed_YearSal->installEventFilter(this);
    yl->addRow(QStringLiteral("سال مالي :"), Ed_YearSal);
    Ed_YearName = new QLineEdit(QStringLiteral("سال مالي ") + QString::number(Ed_YearSal->value()));
    Ed_YearName->setObjectName(QStringLiteral("Ed_YearName"));
    Ed_YearName->installEventFilter(this);
    yl->addRow(QStringLiteral("نام سال مالي :"), Ed_YearName);
    for (auto [e, name, label, value] :
         {std::tuple{&Ed_YearBDate, "Ed_YearBDate", QStringLiteral("شروع سال مالي :"), todaySolar},
          std::tuple{&Ed_YearEDate, "Ed_YearEDate", QStringLiteral("پايان سال مالي :"), DateToFarsiStr(today.addDays(400))}}) {
        *e = new ui::SolarDateEdit(nullptr, ui::SolarDateEdit::Entry::MonthAndDay);
        (*e)->setObjectName(QString::fromLatin1(name));
        (*e)->setText(value);
        (*e)->installEventFilter(this);
        yl->addRow(label, *e);
    }
    Ed_YearDesc = new QPlainTextEdit;
    Ed_YearDesc->setObjectName(QStringLiteral("Ed_YearDesc"));
    Ed_YearDesc->setMaximumHeight(48);
    Ed_YearDesc->installEventFilter(this);
    yl->addRow(QStringLiteral("شــرح سال مالي :"), Ed_YearDesc);
    options->addWidget(year);
    options->addStretch();

    // The buttons stay under the page, reachable however the page scrolls. A company
    // from a full backup is built by its own screen, which is not here yet.
    auto* buttons = new QHBoxLayout;
    B_FromBackup = new QPushButton(QStringLiteral("ایجاد پایگاه داده با استفاده از فایل پشتیبان"));
    B_FromBackup->setObjectName(QStringLiteral("B_FromBackup"));
    B_FromBackup->setAutoDefault(false);
    B_FromBackup->setEnabled(false);
    buttons->addWidget(B_FromBackup);
    buttons->addStretch();
    dxButton3 = new QPushButton(QStringLiteral("تاييد    Ctrl+S"));
    dxButton3->setObjectName(QStringLiteral("dxButton3"));
    dxButton3->setAutoDefault(false);
    connect(dxButton3, &QPushButton::clicked, this, &TFCo_NE::dxButton3Click);
    buttons->addWidget(dxButton3);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);

    enterOrder_ = {Ed_CoName, Ed_CoDB, Ed_NCode, Ed_TaxCode, Ed_RegCode, Ed_ProvinceName, Ed_RegionName, Ed_CityName, Ed_CoAdd,
                   Ed_PostalCode, Ed_CoTel1, Ed_CoTel2, Ed_CoFax, Ed_CoWeb, Ed_CoMail, RzCheckBox1, ED_Pass, ED_RPass,
                   Ed_YearSal, Ed_YearName, Ed_YearBDate, Ed_YearEDate, Ed_YearDesc, dxButton3};
}

void TFCo_NE::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        fitToScreen();
    QDialog::showEvent(e);
    Ed_CoName->setFocus();
}

void TFCo_NE::fitToScreen()
{
    // The whole page where the screen has room for it, else as tall as the screen allows.
    const QSize page = cxPageControl1->sizeHint();
    const int bar = PageScroll->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout()->contentsMargins();
    const int others = layout()->sizeHint().height() - PageScroll->sizeHint().height();
    int width = qMax(page.width() + bar + m.left() + m.right(), layout()->sizeHint().width());
    int height = page.height() + others;
    if (const QScreen* s = screen()) {
        const QRect a = s->availableGeometry();
        width = qMin(width, a.width());
        height = qMin(height, a.height() - 40);  // the window's title bar
    }
    PageScroll->setMinimumWidth(page.width() + bar);
    resize(width, height);
}

void TFCo_NE::focusNext(QWidget* from)
{
    const qsizetype i = enterOrder_.indexOf(from);
    for (qsizetype k = i + 1; i >= 0 && k < enterOrder_.size(); ++k) {
        QWidget* w = enterOrder_[k];
        if (w->isEnabled()) {
            w->setFocus();
            PageScroll->ensureWidgetVisible(w);
            return;
        }
    }
}

void TFCo_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        dxButton3Click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFCo_NE::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && enterOrder_.contains(w) && w != dxButton3) {
            focusNext(w);
            return true;
        }
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(k);
            return true;
        }
        Keys kind = Keys::Any;
        if (o == Ed_CoDB)
            kind = Keys::Letters;
        else if (o == Ed_NCode || o == Ed_TaxCode || o == Ed_RegCode || o == Ed_PostalCode || o == Ed_CoTel1 || o == Ed_CoTel2
                 || o == Ed_CoFax)
            kind = Keys::Digits;
        else if (o == Ed_CoWeb || o == Ed_CoMail)
            kind = Keys::WebMail;
        if (kind != Keys::Any && k->key() != Qt::Key_Backspace && !(k->modifiers() & Qt::ControlModifier)) {
            for (QChar c : k->text())
                if (c.isPrint() && !accepts(kind, c))
                    return true;  // dropped
        }
    } else if (e->type() == QEvent::MouseButtonPress && o == Ed_CoName) {
        if (static_cast<QMouseEvent*>(e)->modifiers() & Qt::ControlModifier)
            Ed_CoNameCtrlClick();
    } else if (e->type() == QEvent::MouseButtonDblClick && o == Image2) {
        SpeedButton1Click();
        return true;
    } else if (e->type() == QEvent::FocusIn) {
        if (o == Ed_CoDB || o == Ed_CoWeb || o == Ed_CoMail || o == ED_Pass || o == ED_RPass)
            SetEnglishKeyboard();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == Ed_YearSal)
            Ed_YearName->setText(QStringLiteral("سال مالي ") + QString::number(Ed_YearSal->value()));
        if (o == Ed_CoDB || o == Ed_CoWeb || o == Ed_CoMail || o == ED_Pass || o == ED_RPass)
            SetFarsiKeyboard();
    }
    return QDialog::eventFilter(o, e);
}

void TFCo_NE::Ed_CoNameCtrlClick()
{
    Ed_CoDB->setEnabled(true);
    Ed_CoDB->setFocus();
    Ed_CoDB->selectAll();
}

void TFCo_NE::SpeedButton1Click()
{
    QFileDialog dlg(this, QStringLiteral("انتخاب لوگوي شرکت"));
    dlg.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    QFile f(dlg.selectedFiles().first());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        return;
    LogoBytes = bytes;
    Image2->setPixmap(picture);
    Image2->show();
    SpeedButton1->hide();
}

void TFCo_NE::RemoveLogo()
{
    LogoBytes.clear();
    Image2->clear();
    Image2->hide();
    SpeedButton1->show();
}

// ---------------------------------------------------------------------------------------

bool TFCo_NE::CheckNewCompanyInput()
{
    auto refuse = [](const QString& msg, QWidget* focus) {
        ShowMsg(msg);
        if (focus->isEnabled())
            focus->setFocus();
        return false;
    };
    const QString name = Ed_CoName->text().trimmed();
    const QString dbName = Ed_CoDB->text().trimmed();
    const bool ownPass = RzCheckBox1->isChecked();
    if (name.isEmpty())
        return refuse(cone::kMsgNoName, Ed_CoName);
    if (dbName.isEmpty())
        return refuse(cone::kMsgNoDb, Ed_CoDB);
    if (ownPass && ED_Pass->text().isEmpty())
        return refuse(cone::kMsgNoPass, ED_Pass);
    if (ownPass && ED_RPass->text().isEmpty())
        return refuse(cone::kMsgNoRPass, ED_RPass);
    if (ownPass && ED_Pass->text().size() > 30)
        return refuse(cone::kMsgPassLong, ED_Pass);
    if (ownPass && ED_Pass->text() != ED_RPass->text())
        return refuse(cone::kMsgPassDiffer, ED_RPass);
    if (Ed_YearName->text().trimmed().isEmpty())
        return refuse(cone::kMsgNoYearName, Ed_YearName);
    if (!IsValidFarsiDate(Ed_YearBDate->text()))
        return refuse(cone::kMsgBDate, Ed_YearBDate);
    if (!IsValidFarsiDate(Ed_YearEDate->text()))
        return refuse(cone::kMsgEDate, Ed_YearEDate);
    // A year that ends before it begins is refused with the start-date message.
    if (FarsiStrToDate(Ed_YearEDate->text()) < FarsiStrToDate(Ed_YearBDate->text()))
        return refuse(cone::kMsgBDate, Ed_YearBDate);
    db::Connection& mdb = FDM0->MDB_Connection;
    if (db::DatabaseExists(mdb, dbName))
        return refuse(cone::kMsgDbOnServer, Ed_CoDB);
    if (!mdb.Execute(QStringLiteral("SELECT 1 FROM dbo.Company WHERE Co_Name = $1"), {name}).rows.isEmpty())
        return refuse(cone::kMsgCoExists, Ed_CoName);
    if (!mdb.Execute(QStringLiteral("SELECT 1 FROM dbo.Company WHERE lower(Co_DbName) = lower($1)"), {dbName}).rows.isEmpty())
        return refuse(cone::kMsgDbOfCompany, Ed_CoName);
    return true;
}

bool TFCo_NE::FindEmptyDbTemplate()
{
    // The template files travel with the database scripts, in the program's db folder.
    const QString path = sys::JoinPath(sys::JoinPath(AppPaths().AppPath, QStringLiteral("db")),
                                       TemplateFileName(CodingChoice->checkedId() == 1, FDM0->MDB_ServerKind, AppVersion));
    if (QFileInfo(path).isFile()) {
        EmptyDB_File = path;
        return true;
    }
    ShowMsg(cone::kMsgNoTemplate + path);
    EmptyDB_File.clear();
    return false;
}

void TFCo_NE::dxButton3Click()
{
    if (CheckNewCompanyInput() && FindEmptyDbTemplate())
        CreateCompany();
}

QString TFCo_NE::ResultMessage(int rv)
{
    if (rv >= 1)
        return cone::kMsgCreated;
    switch (rv) {
    case -7: return cone::kMsgReadMaster;
    case -15: return cone::kMsgRegister;
    case -30: return cone::kMsgDbFiles;
    case -60: return cone::kMsgBaseFile;
    case -120: return cone::kMsgNoSpace;
    default: return cone::kMsgCreateFailed;  // any other value is a failure too, and says so
    }
}

void TFCo_NE::CreateCompany()
{
    if (!QFileInfo(EmptyDB_File).isFile()) {
        ShowMsg(cone::kMsgTemplateGone);
        return;
    }
    // The databases are made by the server's superuser, which only the server computer
    // reaches: elsewhere nothing is sent and the session stays as it was.
    db::Connection admin;
    if (!FDM0->ConfigureServerAdmin(admin, TFDM0::MasterDbName)) {
        ShowMsg(cone::kMsgCreateOnServer);
        return;
    }
    CloseDataModules();
    TCreateOfficeAccDB& sp = CreateProc;
    sp.Close();
    auto set = [&](const char16_t* n, const QVariant& v) { sp.ParamByName(n).SetValue(v); };
    auto ini = OpenServerIni();
    auto feature = [&](const char* key) { return ini->value(QStringLiteral("Install/") + QLatin1String(key), true).toBool(); };
    set(u"Base_Db_Path", EmptyDB_File);
    set(u"NewDb_Name", Ed_CoDB->text().trimmed());
    set(u"Co_Name", Ed_CoName->text());
    set(u"NewDb_Ver", AppVersion);
    set(u"LastQXPatch", AppPatchNumber);
    set(u"lastDBPatch", AppDbPatchNumber);
    set(u"AccountingKind", CodingChoice->checkedId() == 1);
    set(u"Arzesh_Kind", ValuationCode(ValuationChoice->checkedId()));
    set(u"Co_NCode", textOrNull(Ed_NCode));
    set(u"Co_PostalCode", textOrNull(Ed_PostalCode));
    set(u"Co_TAx", textOrNull(Ed_TaxCode));
    set(u"Co_Tel1", textOrNull(Ed_CoTel1));
    set(u"Co_Tel2", textOrNull(Ed_CoTel2));
    set(u"Co_Fax", textOrNull(Ed_CoFax));
    set(u"Co_ProvinceName", textOrNull(Ed_ProvinceName));
    set(u"Co_RegionName", textOrNull(Ed_RegionName));
    set(u"Co_CityNAme", textOrNull(Ed_CityName));
    set(u"IsModelInApp", feature("IsModelInApp"));
    set(u"IsExpInApp", feature("IsExpInApp"));
    set(u"IsSerialInApp", feature("IsSerialInApp"));
    set(u"IsBranchInApp", BranchMode());
    set(u"Co_Add1", textOrNull(Ed_CoAdd));
    set(u"Co_www", textOrNull(Ed_CoWeb));
    set(u"Co_Email", textOrNull(Ed_CoMail));
    set(u"Co_Logo", LogoBytes.isEmpty() ? QVariant() : QVariant(LogoBytes));
    set(u"Co_Sal", Ed_YearSal->value());
    set(u"Sal_BDate", FarsiStrToDate(Ed_YearBDate->text()));
    set(u"Sal_EDate", FarsiStrToDate(Ed_YearEDate->text()));
    set(u"Sal_Name", textOrNull(Ed_YearName));
    set(u"AdminUName", ScrambledLoginName(DefaultAdminUser()));  // as the login looks it up
    set(u"AdminUPass", RzCheckBox1->isChecked() ? ED_Pass->text() : DefaultAdminPassword());
    int rv = 0;
    const bool created = TryDatabaseTold(
        objectName(),
        [&] {
            admin.Connect();
            sp.ExecProc(admin);
            rv = sp.ReturnValue();
        },
        [&](const db::Error& e) {
            CopyCompanyReports();
            ShowMsg(e.FullText());
            ShowMsg(cone::kMsgCreateFailed);
            sp.Close();
        });
    if (!created)
        return;  // the dialog stays open, the session closed
    ShowMsg(ResultMessage(rv));
    CopyCompanyReports();
    ReopenDataModules();
    if (rv >= 1)
        SeedNewCompanyData();
    accept();
}

void TFCo_NE::CloseDataModules()
{
    if (!FDM1)
        return;
    FDM1->DataModuleDestroy();
    FDM1->MSConnection1.Disconnect();
    FDM1->MSConnection1.SetDatabase(QString());
    FDM1->MSConnection1.SetUsername(QString());
    FDM1->MSConnection1.SetPassword(QString());
}

void TFCo_NE::ReopenDataModules()
{
    // The new company's data open at a login of its own: a session of another company's
    // user ends here, and the modules open as the installation login until then.
    if (!Session().UserLoginName.isEmpty() || !FDM0->BeforeLogin()) {
        ClearSession();
        FDM0->ConnectMasterAs(QString(), QString());
    }
    FDM0->ReadActiveCoProp(-1, -1);
    if (FDM1)
        FDM1->DataModuleCreate();
    if (FDM2)
        FDM2->DataModuleCreate();
    // The main window shows the company now active (SetCompanyProp and the logo), as after
    // a company switch at the login.
    if (LoginHooks().ShowCompany)
        LoginHooks().ShowCompany(FDM0->MainLogo);
    FDM0->MainLogo = QImage();
}

void TFCo_NE::CopyCompanyReports()
{
    const QString source = sys::JoinPath(AppPaths().AppPath, QStringLiteral("RepSource"));
    if (!QFileInfo(source).isDir()) {
        ShowMsg(cone::kMsgNoRepSource);
        return;
    }
    if (!CopyFolder(source, CompanyReportFolder(db::DatabaseName(Ed_CoDB->text()))))
        ShowMsg(cone::kMsgRepCopy);
}

void TFCo_NE::SeedNewCompanyData()
{
    const bool branch = BranchMode();
    // The new year database is written as the server's superuser, as its creation was:
    // the installation login writes no company's data.
    db::Connection year;
    if (!FDM0->ConfigureServerAdmin(year, FDM0->AcitveDbName)) {
        ShowMsg(cone::kMsgCreateOnServer);
        return;
    }
    db::StoredProc sp(&year);
    db::Query q(&year);
    auto anbar = [&](const QString& name, const QString& code, bool ctrl) {
        sp.Close();
        sp.SetStoredProcName(QStringLiteral("Create_Anbar;1"));
        sp.ParamByName(u"A_Name").SetAsString(name);
        sp.ParamByName(u"A_Code").SetAsString(code);
        sp.ParamByName(u"Ctrl").SetAsBoolean(ctrl);
        sp.ParamByName(u"PCode_IM").Clear();
        sp.ExecProc();
    };
    // The first rows of the new year database: all of them, or none when a step fails.
    TryDatabaseTold(
        objectName(),
        [&] {
            year.Connect();
            db::Transaction t(year);
            // 1.
            anbar(branch ? QStringLiteral("انبار شعبه") : QStringLiteral("انبار فروشگاه"), QStringLiteral("100"), branch);
            // 2. The branches' virtual warehouse and the centre's connection row.
            q.Close();
            q.SetSQL(QStringLiteral("SELECT 1 FROM dbo.AnbarID WHERE A_Code = :A_Code"));
            q.ParamByName(u"A_Code").SetAsString(QStringLiteral("999"));
            q.Open();
            const bool has999 = !q.IsEmpty();
            q.Close();
            if (!has999) {
                anbar(QStringLiteral("انبار مجازی شعبه"), QStringLiteral("999"), false);
                q.SetSQL(QStringLiteral(
                    "DO $$ BEGIN "
                    "IF EXISTS (SELECT 1 FROM branch.Cr_Option) THEN UPDATE branch.Cr_Option SET VirtualACode = '999'; "
                    "ELSE INSERT INTO branch.Cr_Option (BrCanConnect, ConnectionStatus, ConnectedBrCode, VirtualACode) "
                    "VALUES (true, 'N', NULL, '999'); END IF; END $$"));
                q.ExecSQL();
            }
            // 3.
            sp.Close();
            sp.SetStoredProcName(QStringLiteral("New_Kala_Group;1"));
            sp.ParamByName(u"GI_Name").SetAsString(QStringLiteral("گروه كالاهاي عمومي"));
            sp.ParamByName(u"Readonly").SetAsBoolean(false);
            sp.ParamByName(u"NewCode").SetAsString(QStringLiteral("01"));
            sp.ExecProc();
            // 4.
            sp.Close();
            sp.SetStoredProcName(QStringLiteral("New_Kala_Item;1"));
            sp.ParamByName(u"KG_Code").SetAsString(QStringLiteral("01"));
            sp.ParamByName(u"KI_Name").SetAsString(QStringLiteral("بخش كالاهاي عمومي"));
            sp.ParamByName(u"NewCode").Clear();
            sp.ExecProc();
            // 5.
            sp.Close();
            TRecord made;
            ExecuteOperation(kNewSazandeh,
                             {{QStringLiteral("SZ_Name"), QStringLiteral("توليد کننده کالا")}, {QStringLiteral("SZ_B_Name"), QString()},
                              {QStringLiteral("M_Code"), DefaultProducerCode()}, {QStringLiteral("sz_Pic"), QVariant()},
                              {QStringLiteral("sz_PicType"), QString()}},
                             year, made);
            // 6.
            sp.Close();
            sp.SetStoredProcName(QStringLiteral("New_Guy;1"));
            sp.ParamByName(u"G_Code").SetAsString(branch ? QStringLiteral("1000") : QStringLiteral("1001"));
            sp.ParamByName(u"G_Name").SetAsString(branch ? QStringLiteral("حساب مرکز ") : QStringLiteral("خریداران محترم"));
            sp.ParamByName(u"G_Kind").SetAsInteger(branch ? 1 : 0);
            sp.ParamByName(u"Tax_GKind").SetAsInteger(2);
            sp.ParamByName(u"Tax_Skind").SetAsInteger(0);
            sp.ParamByName(u"BYKind").SetAsBoolean(false);
            sp.ExecProc();
            sp.Close();
            // 7.
            if (branch) {
                for (const char* s : {"DELETE FROM dbo.Unit2", "DELETE FROM dbo.Unit1", "DELETE FROM dbo.Sazandeh"}) {
                    q.SetSQL(QString::fromLatin1(s));
                    q.ExecSQL();
                }
                q.SetSQL(QStringLiteral("UPDATE dbo.CashierGroup SET ChrG_Capability = :Cap WHERE ChrG_Id = 2 AND ChrG_Kind = 'P'"));
                q.ParamByName(u"Cap").SetAsString(QStringLiteral("110111111111111111110000000000"));
                q.ExecSQL();
            }
            // 8.
            q.Close();
            q.SetSQL(QStringLiteral("SELECT Acc_Cheqe_Daryafty FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1"));
            q.Open();
            const QString cheques = q.FieldByName(u"Acc_Cheqe_Daryafty").AsString().trimmed();
            q.Close();
            // 9.
            q.SetSQL(QStringLiteral(
                "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM dbo.Options_Ravudu) THEN INSERT INTO dbo.Options_Ravudu (R_ID) VALUES (1); "
                "END IF; END $$"));
            q.ExecSQL();
            q.SetSQL(QStringLiteral("UPDATE dbo.Options_Ravudu SET SC_DefCode = :SC, A_DefCode = :A, S_DefCode = :S, CH_DefCode = :CH, "
                                    "Top_Motto = :Motto, PrinterOutput = :Out, Fp1_FileName = :File, Fp1_NuOfPrint = :Copies"));
            q.ParamByName(u"SC").SetAsString(QStringLiteral("1001"));
            q.ParamByName(u"A").SetAsString(QStringLiteral("100"));
            q.ParamByName(u"S").SetAsString(QStringLiteral("1001000100001"));
            if (cheques.isEmpty())
                q.ParamByName(u"CH").Clear();
            else
                q.ParamByName(u"CH").SetAsString(cheques);
            q.ParamByName(u"Motto").SetAsString(QStringLiteral("از خريد شما متشکريم"));
            q.ParamByName(u"Out").SetAsString(QStringLiteral("P"));
            q.ParamByName(u"File").SetAsString(QStringLiteral("P_Fo_Ravudu.fr3"));
            q.ParamByName(u"Copies").SetAsInteger(1);
            q.ExecSQL();
            q.ClearSQL();
            t.Commit();
        },
        [&](const db::Error& e) {
            if (e.IsKeyViolation(u"PK_AnbarId"))
                ShowMsg(cone::kMsgAnbarCode);
            else if (e.IsKeyViolation(u"IX_AnbarId"))
                ShowMsg(cone::kMsgAnbarName);
            else
                ShowMsg(kMsgInsertFailed);
            sp.Close();
        });
}

void RegisterCompanyCreationForm()
{
    RegisterScreen<TFCo_NE>(QStringLiteral("TFCo_NE"),
                            {{"CreateNewCompany", [](TFCo_NE& d) { d.setProperty("HelpContext", 201510); }}});
}
