#pragma once
// The about box: the program's version, the database's version, the build date, the
// installation's kind and the update levels. (The folder helpers CopyFolder, MoveFolder
// and RemoveFolder are in core/UFolderHelpers.h.)

#include "platform/widgets/Forward.h"

#include <QDialog>
#include <QString>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* L_VerKind;
    QLabel* Lb_AppVer;
    QLabel* Lb_DbVer;
    QLabel* Label9;     // build date
    QLabel* Label26;    // the program's update level
    QLabel* Label27;    // the database's update level
    QLabel* LinkLabel;  // the maker's web site
    QPlainTextEdit* Memo1;
    QPushButton* B_Back;
    QPushButton* B_Rating;

    // The installation's kind as the box shows it: role, business kind, branch or centre.
    static QString VersionKindText();
    // The build date in Solar form, or the design text when the build date does not read
    // as a date ("-" counts as "/").
    static QString BuildDateLabel(const QString& buildDateText, const QString& designText);

    static const QString kDesignVerKind;
    static const QString kDesignBuildDate;
    static const QString kWebAddress;

public slots:
    void FormShow();
    void B_RatingClick();
    void LinkLabelClick();

protected:
    void showEvent(QShowEvent* e) override;
};
