#pragma once
// The one exception type of the data-access layer. Server errors carry the SQLSTATE,
// the server's primary message, detail, hint and the constraint of a violated key;
// client errors (a parameter or field that does not exist, a dataset not open) have
// IsServerError() false and mostly an empty SQLSTATE; those the server would raise itself
// carry its code (22021 for a NUL character in text).

#include <QString>
#include <exception>
#include <string>

namespace db {

class Error : public std::exception {
public:
    // What a failed write did, when the link broke under it.
    enum class WriteState {
        NotAWrite,  // a read, or the link held
        NotDone,    // nothing of it was saved (it never reached the server, or its transaction died)
        Unknown,    // it was sent and its reply lost: it may or may not have been saved
    };

    Error() = default;
    explicit Error(QString message, QString sqlState = {});  // client-side error
    static Error Server(QString sqlState, QString message, QString detail = {}, QString hint = {},
                        QString constraint = {}, QString fullText = {});

    bool IsServerError() const { return server_; }
    const QString& SqlState() const { return sqlState_; }
    // First line of the server's message, or the client error's text.
    const QString& Message() const { return message_; }
    const QString& Detail() const { return detail_; }
    const QString& Hint() const { return hint_; }
    // Name of the constraint a key, check or foreign-key violation names (23xxx).
    const QString& Constraint() const { return constraint_; }
    // Message, detail and hint, as a person would read them.
    QString FullText() const;

    // The error classes the screens react to.
    bool IsSyntaxError() const { return sqlState_ == u"42601"; }          // "Incorrect syntax near"
    bool IsConnectionFailure() const;                                       // class 08, 57P0x, lost link
    bool IsUniqueViolation() const { return sqlState_ == u"23505"; }
    bool IsKeyViolation(QStringView constraint) const;                     // 23505 on that constraint
    bool IsForeignKeyViolation() const { return sqlState_ == u"23503"; }
    bool IsRaised() const { return sqlState_ == u"P0001"; }                // RAISE EXCEPTION in a procedure
    bool IsInvalidDate() const { return sqlState_ == u"22007" || sqlState_ == u"22008"; }  // a date text refused
    void MarkConnectionLost() { lost_ = true; }
    // A write the link broke under: whether it may have been saved. The program must not
    // simply repeat a write whose outcome is unknown; it reads back, or tells the user.
    WriteState Write() const { return write_; }
    bool IsOutcomeUnknown() const { return write_ == WriteState::Unknown; }
    bool IsWriteNotDone() const { return write_ == WriteState::NotDone; }
    void SetWrite(WriteState s) { write_ = s; }

    const char* what() const noexcept override { return what_.c_str(); }

private:
    void updateWhat();
    bool server_ = false;
    bool lost_ = false;
    WriteState write_ = WriteState::NotAWrite;
    QString sqlState_, message_, detail_, hint_, constraint_, full_;
    std::string what_;
};

} // namespace db
