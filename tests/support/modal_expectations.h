// Test helpers for modal things (message boxes, dialogs, common dialogs):
// the hook that fails a test which opens one unasked, an expectation of the
// next message boxes, and a recorder of what was asked.
#pragma once

#include "platform/base/modal_hook.h"

#include <string>
#include <vector>

// The hook every test program installs first: it fails the current test,
// naming what was asked (kind, caption, text), and answers with the
// cancelling result instead of waiting for a user.
std::optional<INT_PTR> FailUnexpectedModal(const ModalRequest& request);

// The next message boxes show these texts, in order, and are answered as
// given. A box with another text fails the test but is still answered; a box
// beyond the list goes on to the hooks below (in the end the failing one);
// an expected box that was not shown by the time the object goes fails the
// test.
//
//     ExpectMessageBox box("Save changes?", IDYES);
//     box.Then("Saved.", IDOK);
class ExpectMessageBox {
public:
    ExpectMessageBox(std::string text, int answer);
    ~ExpectMessageBox();
    ExpectMessageBox(const ExpectMessageBox&) = delete;
    ExpectMessageBox& operator=(const ExpectMessageBox&) = delete;

    ExpectMessageBox& Then(std::string text, int answer);

    // The boxes answered so far, with caption, style and owner.
    const std::vector<ModalRequest>& Seen() const { return m_seen; }

private:
    struct Expected {
        std::string text;
        int answer;
    };
    std::optional<INT_PTR> Answer(const ModalRequest& request);

    std::vector<Expected> m_expected;
    std::vector<ModalRequest> m_seen;
    ScopedModalHook m_hook; // last, so that it goes first
};

// Records every modal request and answers it through `answer`; by default
// with the cancelling result. An answer function that returns nothing
// passes the request on to the hooks below. Recorded data pointers are only
// valid during the request.
class ModalRecorder {
public:
    explicit ModalRecorder(ModalHook answer = {});
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    const std::vector<ModalRequest>& Requests() const { return m_requests; }

private:
    ModalHook m_answer;
    std::vector<ModalRequest> m_requests;
    ScopedModalHook m_hook; // last, so that it goes first
};
