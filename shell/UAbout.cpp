#include "shell/UAbout.h"

#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UServerIni.h"
#include "core/USolarDate.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kRoleTexts[3] = {
    QStringLiteral("نسخه تک کاربره - "),
    QStringLiteral("نسخه تحت شبکه - سرور "),
    QStringLiteral("نسخه تحت شبکه - کلاينت "),
};
const QString kBranchText = QStringLiteral("-شعبه ");
const QString kCentreText = QStringLiteral("-مرکز ");

const QString kRightsNotice = QStringLiteral(
    "تمامی حقوق مادی و معنوی این نرم افزار برای سازنده آن محفوظ است. هر گونه تکثیر، فروش یا واگذاری آن بدون اجازه کتبی سازنده "
    "ممنوع است.");

QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

const QString TAboutBox::kDesignVerKind = QStringLiteral("نسخه حرفه اي");
const QString TAboutBox::kDesignBuildDate = QStringLiteral("1404/01/05");
const QString TAboutBox::kWebAddress = QStringLiteral("https://www.kahila.example");

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("در باره برنامه"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The left panel: icon and names.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    ProgramIcon = label(QString(), panel, "ProgramIcon");
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : QApplication::windowIcon();
    ProgramIcon->setPixmap(icon.pixmap(64, 64));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    QLabel* title = label(QStringLiteral("نرم افزار جامع مالي و بازرگاني"), panel, "ProductName");
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    QLabel* latin = label(QStringLiteral("Corvantisen Accounting"), panel, "ProductNameLatin");
    latin->setLayoutDirection(Qt::LeftToRight);
    L_VerKind = label(kDesignVerKind, panel, "L_VerKind");
    QLabel* maker = label(QStringLiteral("محصولي از شرکت zed ivude کاهیلا"), panel, "Copyright");
    auto* panelLayout = new QVBoxLayout(panel);
    for (QLabel* l : {ProgramIcon, title, latin, L_VerKind, maker}) {
        l->setAlignment(Qt::AlignCenter);
        panelLayout->addWidget(l);
    }
    panelLayout->addStretch();

    // The versions.
    auto* versions = new QGridLayout;
    Lb_AppVer = label(QString(), this, "Lb_AppVer");
    Lb_DbVer = label(QString(), this, "Lb_DbVer");
    Label9 = label(kDesignBuildDate, this, "Label9");
    Label26 = label(QString(), this, "Label26");
    Label27 = label(QString(), this, "Label27");
    const std::pair<QString, QLabel*> lines[] = {
        {QStringLiteral("ورژن برنامه : "), Lb_AppVer},       {QStringLiteral("ورژن بانک اطلاعاتي: "), Lb_DbVer},
        {QStringLiteral("تاريخ ساخت:"), Label9},             {ui::RightToLeft(QStringLiteral("Last QX Script :")), Label26},
        {ui::RightToLeft(QStringLiteral("Last DB Script :")), Label27},
    };
    int row = 0;
    for (const auto& [caption, value] : lines) {
        versions->addWidget(label(caption, this), row, 0);
        value->setLayoutDirection(Qt::LeftToRight);
        versions->addWidget(value, row++, 1);
    }
    LinkLabel = label(QStringLiteral("<a href=\"%1\">%1</a>").arg(kWebAddress), this, "LinkLabel");
    LinkLabel->setTextFormat(Qt::RichText);
    LinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LinkLabel, &QLabel::linkActivated, this, &TAboutBox::LinkLabelClick);
    Memo1 = new QPlainTextEdit(kRightsNotice, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(80);

    B_Back = new QPushButton(QStringLiteral("بازگشت"), this);
    B_Back->setObjectName(QStringLiteral("B_Back"));
    ui::SetButtonResult(*B_Back, QDialog::Rejected);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    B_Rating = new QPushButton(QStringLiteral("نظر سنجي "), this);
    B_Rating->setObjectName(QStringLiteral("B_Rating"));
    B_Rating->setEnabled(IsFormRegistered(QStringLiteral("TFAppRatingMail")));
    connect(B_Rating, &QPushButton::clicked, this, &TAboutBox::B_RatingClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Rating);
    buttons->addWidget(B_Back);

    auto* right = new QVBoxLayout;
    right->addLayout(versions);
    right->addWidget(LinkLabel);
    right->addWidget(Memo1);
    right->addStretch();
    right->addLayout(buttons);

    // The main panel fills the window.
    auto* main = new QHBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(right, 1);

    Lb_AppVer->setText(AppVersion);
    Lb_DbVer->setText(CompanyOptions().DbVersionText);
    Label9->setText(BuildDateLabel(BuildDateText, Label9->text()));
    L_VerKind->setText(VersionKindText());
}

QString TAboutBox::VersionKindText()
{
    const int role = int(Installation().InstallRole);
    QString text = role >= 0 && role < 3 ? kRoleTexts[role] : QString();
    text += BusinessKindText(Installation().BusinessKind);
    // A branch's installation, or the centre's.
    text += Edition() == u"BRANCH" ? kBranchText : kCentreText;
    return text;
}

QString TAboutBox::BuildDateLabel(const QString& buildDateText, const QString& designText)
{
    QString text = buildDateText;
    text.replace(u'-', u'/');
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/M/d"));
    return date.isValid() ? DateToFarsiStr(date) : designText;
}

void TAboutBox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TAboutBox::FormShow()
{
    Label26->setText(QString::number(AppPatchNumber));
    Label27->setText(QString::number(AppDbPatchNumber));
}

void TAboutBox::B_RatingClick()
{
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFAppRatingMail"), this));
    if (auto* dlg = qobject_cast<QDialog*>(w.get())) {
        dlg->setWindowFlag(Qt::Window, true);
        ui::ExecModal(*dlg);
    }
}

void TAboutBox::LinkLabelClick() { QDesktopServices::openUrl(QUrl(kWebAddress)); }
