// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stress test's robot: answers the modal windows that the commands open, inside their
// nested event loops, the way a user might at random, and checks each window against what the
// answers before it must lead to.

#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <deque>

#include "stress_model.h"
#include "support/modal_answerer.h"

namespace noten::test::stress {

// The last steps of a session, printed when it fails, and where it stands (for the messages
// of a failure that ends the test program at once).
class SessionLog {
public:
    explicit SessionLog(quint64 seed) : seed_(seed) {}

    quint64 seed() const { return seed_; }
    int step = 0;

    void add(const QString& line);
    void print() const;

private:
    quint64 seed_;
    std::deque<QString> lines_;
};

class StressRobot {
public:
    StressRobot(Random& random, const GradeFiles& files, SessionLog& log);

    void start() { answerer_.start(); }
    void stop() { answerer_.stop(); }

    // Follows the command about to run.
    void begin(Command command);
    // What the command that has just returned was told, and the end of following it.
    Run end();
    // The next answers, in place of random ones.
    void force(std::deque<Answer> answers) { forced_ = std::move(answers); }

    // What went against the model so far.
    QStringList& problems() { return problems_; }
    int dialogs() const { return dialogs_; }
    int boxes() const { return boxes_; }

private:
    void stillOpen(QWidget* modal);
    void answerModal(QWidget* modal);
    void answerBox(QMessageBox* box);
    void answerDialog(QWidget* dialog);
    void answerWith(QWidget* dialog, QLineEdit* edit, const Answer& answer);

    Close confirming();
    Close cancelling();
    Answer cancelledAnswer(Effect effect);
    Answer entryAnswer();
    Answer typo();
    Answer tooLargeToCount();
    Answer fileAnswer();

    Random& random_;
    const GradeFiles& files_;
    SessionLog& log_;
    Run run_;
    std::deque<Answer> forced_;
    QStringList problems_;
    int dialogs_ = 0;
    int boxes_ = 0;
    int closeAttempts_ = 0;
    // Last, so that it stops polling before the state it reads goes.
    ModalAnswerer answerer_;
};

}  // namespace noten::test::stress
