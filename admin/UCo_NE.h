#pragma once
// TFCo_NE: creating a company with its first fiscal year (page NewCo_DB). The dialog
// gathers the company's identity and address, the stock valuation, the coding kind, an
// optional administrator password and the first year; checks them against QX_MDB; finds
// the empty-database template; has _CreateOfficeAccDB make the databases and the master
// rows; copies the report templates; re-opens the session on the new company; and writes
// the new company's default rows.

#include "admin/UCreateOfficeAccDB.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// Messages of the dialog.
namespace cone {
inline const QString kMsgNoName = QStringLiteral("نام شرکت جديد را وارد نماييد");
inline const QString kMsgNoDb = QStringLiteral("نام پايگاه داده شرکت جديد را وارد نماييد");
inline const QString kMsgNoPass = QStringLiteral("رمز ورود را وارد كنيد.");
inline const QString kMsgNoRPass = QStringLiteral("تكرار رمز ورود را وارد كنيد.");
inline const QString kMsgPassLong = QStringLiteral("طول رمز ورود حداكثر مي تواند 30 كاراكتر باشد.");
inline const QString kMsgPassDiffer = QStringLiteral("رمز ورود و تكرار آن يكسان نيست . لطفا دوباره وارد كنيد.");
inline const QString kMsgNoYearName = QStringLiteral("نام سال مالي را وارد نماييد");
inline const QString kMsgBDate = QStringLiteral("تاريح شروع سال مالي را بصورت صحيح وارد نماييد");
inline const QString kMsgEDate = QStringLiteral("تاريح پايان سال مالي را بصورت صحيح وارد نماييد");
inline const QString kMsgDbOnServer = QStringLiteral(
    "نام پايگاه داده اي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام پايگاه وجود دارد\rنام پايگاه داده ديگري وارد نماييد");
inline const QString kMsgCoExists = QStringLiteral(
    "نام شرکتي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام وجود دارد\rنام شرکت را تغيير دهيد");
inline const QString kMsgDbOfCompany = QStringLiteral(
    "نام پايگاه داده اي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام وجود دارد\rنام شرکت را تغيير دهيد");
inline const QString kMsgNoTemplate = QStringLiteral(
    "فايل لازم جهت ساخت پايگاه داده جديد در مسير مورد نظر يافت نشد\rاين اشکال ميتواند ناشي از نصب ناکامل برنامه باشد\r\n");
inline const QString kMsgTemplateGone = QStringLiteral(
    "فايل حاوي ساختار بانک اطلاعاتي در مسير مورد نظر يافت نشد\r\nاين فايل بايد در مسير اصلي محل نصب نرم افزار وجود داشته باشد.");
inline const QString kMsgCreated = QStringLiteral(
    "اطلاعات شرکت شما به درستی ایجاد شد\r\nلطفاً برای ثبت مقادیر اولیه مجدداً نرم افزار را راه اندازی نمایید");
inline const QString kMsgReadMaster = QStringLiteral("بروز خطا در هنگام بازيابي اطلاعات QXMDB");
inline const QString kMsgRegister = QStringLiteral("خطا در ثبت شرکت جديد Comapny");
inline const QString kMsgDbFiles = QStringLiteral("فايلهاي پايگاه داده مشکل دارد");
inline const QString kMsgBaseFile = QStringLiteral("در فايل بيس پايگاه داده مشکلي وجود دارد");
inline const QString kMsgNoSpace = QStringLiteral("فضاي مورد نياز براي ساخت شرکت جديد وجود ندارد");
inline const QString kMsgCreateFailed = QStringLiteral(
    "خطا در ايجاد بانک اطلاعاتي شرکت جديد\rاحتمالاً اين مشکل بخاطر نصب ناصحيح برنامه مي باشد\rلطفاً با شرکت zed ivude تماس حاصل نماييد");
inline const QString kMsgNoRepSource = QStringLiteral("مسير مبدا براي فايلهاي گزارشات ناصحيح است.");
inline const QString kMsgRepCopy = QStringLiteral(
    "خطا در ايجاد گزارشات جهت شركت جديد\r\nلطفاً با پشتيبان نرم افزار خود تماس بگيريد.");
inline const QString kMsgAnbarCode = QStringLiteral("کد انبار نمي توان تکراري باشد");
inline const QString kMsgAnbarName = QStringLiteral("نام انبار نمي توان تکراري باشد");
inline const QString kMsgValuationP = QStringLiteral(
    "این نوع ارزش گذاری ،بر اساس آخرین قیمت خرید صورت میگیرد.\rکه فقط برای فروشگاه های بزرگ که دارای حجم زیادی از کالاها هستند، مناسب می باشد.");
// Creating databases is the server computer's work (the workstations' login creates none).
inline const QString kMsgCreateOnServer = QStringLiteral(
    "ايجاد شرکت جديد تنها در رايانه سرور (رايانه اي که سرور پايگاه داده روي آن نصب است) امکان پذير است.\r\n"
    "لطفاً شرکت را در رايانه سرور ايجاد نماييد.");
inline const QString kMsgDbNameHelp = QStringLiteral(
    "نام پايگاه داده را به دلخواه خود وارد نماييد\r\nاين نام از حروف انگليسي تشكيل شده و حداكثر مي توان 10 كاراكتر باشد");
} // namespace cone

class TFCo_NE : public QDialog {
    Q_OBJECT
public:
    explicit TFCo_NE(QWidget* parent = nullptr);
    ~TFCo_NE() override;

    QStackedWidget* cxPageControl1;
    QScrollArea* PageScroll;
    QWidget* NewCo_DB;
    QLineEdit *Ed_CoName, *Ed_CoDB, *Ed_NCode, *Ed_TaxCode, *Ed_RegCode, *Ed_ProvinceName, *Ed_RegionName, *Ed_CityName,
        *Ed_CoAdd, *Ed_PostalCode, *Ed_CoTel1, *Ed_CoTel2, *Ed_CoFax, *Ed_CoWeb, *Ed_CoMail;
    QLabel* Image2;
    QToolButton* SpeedButton1;
    QGroupBox *RzRadioGroup1, *RzRadioGroup2;
    QButtonGroup *ValuationChoice, *CodingChoice;
    QCheckBox* RzCheckBox1;
    QWidget* PassPanel;
    QLineEdit *ED_Pass, *ED_RPass;
    QSpinBox* Ed_YearSal;
    QLineEdit *Ed_YearName, *Ed_YearBDate, *Ed_YearEDate;
    QPlainTextEdit* Ed_YearDesc;
    QPushButton* dxButton3;
    QPushButton* B_FromBackup;  // "ایجاد پایگاه داده با استفاده از فایل پشتیبان", disabled
    QToolButton *B_ValuationHelp, *B_DbNameHelp;
    QWidget* ValuationPanel;  // the explanation of the fourth valuation method

    QString EmptyDB_File;
    // The program-side procedure, and the logo bytes that go with it.
    TCreateOfficeAccDB CreateProc;
    QByteArray LogoBytes;

    bool CheckNewCompanyInput();
    bool FindEmptyDbTemplate();
    void CreateCompany();
    void CloseDataModules();
    // The session on the active company again (after any result of the creation), and
    // the main window's company labels and logo for it.
    void ReopenDataModules();
    void CopyCompanyReports();
    void SeedNewCompanyData();

    void dxButton3Click();
    void SpeedButton1Click();   // choose the logo
    void RemoveLogo();
    void Ed_CoNameCtrlClick();  // Ctrl + left click on the company name

    // Settings of company creation (server INI, section [NewCompany]): the ten-digit text
    // the password boxes start with, and the producer code of the default producer.
    static QString DefaultPasswordBoxText();
    static QString DefaultProducerCode();
    // The name FindEmptyDbTemplate looks for: D_ (standard) or A_ (store coding), "QX_EDB",
    // the last two characters of the server kind, "_", the digit sum of the version.
    static QString TemplateFileName(bool storeCoding, const QString& serverKind, const QString& version);
    // The stock-valuation code of a choice: "f", "a", "l", "P".
    static QString ValuationCode(int index);
    // The message of a result of _CreateOfficeAccDB.
    static QString ResultMessage(int rv);
    // Whether the installation runs as a branch of a central office.
    static bool BranchMode();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void fitToScreen();

private:
    void buildNewCompanyPage();
    void focusNext(QWidget* from);
    QList<QWidget*> enterOrder_;
};

// Registers the dialog with the form registry as "TFCo_NE" (page NewCo_DB, help context
// 201510), for the main window's company-creation action and its first activation.
void RegisterCompanyCreationForm();
