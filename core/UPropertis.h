#pragma once
// TFPropertis: the computer's name, address, system and internet state, a connection test
// to a database server, and the server settings written for the next start.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class TFPropertis : public QDialog {
    Q_OBJECT
public:
    explicit TFPropertis(QWidget* parent = nullptr);

    QLabel* LPCName;
    QLabel* LPCIP;
    QLabel* LOs;
    QLabel* LInternet;
    QStackedWidget* PageControl1;
    QWidget* Tb_Client;
    QWidget* Tb_Server;
    QLineEdit* Cx_ServerName;
    QComboBox* Cx_SqlVer;
    QLineEdit* Cx_Port;
    QLineEdit* Cx_IP;
    QLineEdit* Cx_Name;
    QPushButton* B_FindIP;
    QPushButton* B_Test;
    QPushButton* B_Save;
    QListWidget* CxResualt;
    QLabel* Cx_SName;
    QLabel* Cx_ServiceName;
    QLabel* Cx_SqlKind;
    QPushButton* B_OpenAppPath;
    QPushButton* B_TeamViewer;
    QPushButton* B_Close;
    // The installation's business kind as the server holds it; the administrator changes
    // it on the server computer (B_SaveKind), elsewhere it is only shown.
    QComboBox* Cx_BusinessKind;
    QPushButton* B_SaveKind;

    // The server, its kind and port that the boxes show: those the program uses (the
    // master data module's, else the settings file's).
    void ShowServer(const QString& serverName, const QString& serverKind, const QString& port);
    void FormShow();
    void B_FindIPClick();
    void B_TestClick();
    void Save();
    void B_OpenAppPathClick();
    void B_TeamViewerClick();
    void B_SaveKindClick();

    // The operating system's name and word size.
    static QString WindowsVersionName();
    // The internet probe: a TCP connection to the installation's test host (2 s).
    static bool InternetReachable(const QString& host, int port, int timeoutMs = 2000);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};
