/*
 * Answers modal requests during a test and turns wrong or absent ones into test failures. A hook
 * either returns a result, which settles the request, or nullopt, which declines it. Expected
 * message boxes are matched strictly in the order they were queued, and those still waiting are
 * reported on destruction.
 */
#include "support/modal_expectations.h"

#include "platform/base/text_encoding.h"

#include <gtest/gtest.h>

std::optional<INT_PTR> FailUnexpectedModal(const ModalRequest& request)
{
    ADD_FAILURE() << "unexpected " << ModalKindName(request.kind)
                  << (request.id ? " " + std::to_string(request.id) : std::string())
                  << ": caption \"" << Utf8FromAnsi(request.caption) << "\", text \""
                  << Utf8FromAnsi(request.text) << "\"";
    return ModalCancelResult(request);
}

ExpectMessageBox::ExpectMessageBox(std::string text, int answer)
    : m_expected{{std::move(text), answer}},
      m_hook([this](const ModalRequest& request) { return Answer(request); })
{
}

ExpectMessageBox::~ExpectMessageBox()
{
    // The count of boxes seen is also the index of the next one due: with three expected and one
    // seen, entries 1 and 2 are reported.
    for (size_t i = m_seen.size(); i < m_expected.size(); ++i)
        ADD_FAILURE() << "expected message box not shown: \"" << Utf8FromAnsi(m_expected[i].text)
                      << "\"";
}

ExpectMessageBox& ExpectMessageBox::Then(std::string text, int answer)
{
    m_expected.push_back({std::move(text), answer});
    return *this;
}

std::optional<INT_PTR> ExpectMessageBox::Answer(const ModalRequest& request)
{
    if (request.kind != ModalKind::MessageBox || m_seen.size() >= m_expected.size())
        return std::nullopt;
    const Expected& expected = m_expected[m_seen.size()];
    // A wrong text is a non-fatal failure: the box still uses up its expectation and gets that
    // answer.
    EXPECT_EQ(Utf8FromAnsi(request.text), Utf8FromAnsi(expected.text))
        << "message box " << m_seen.size() + 1 << " (caption \"" << Utf8FromAnsi(request.caption)
        << "\") shows another text";
    m_seen.push_back(request);
    m_seen.back().data = nullptr;
    return expected.answer;
}

ModalRecorder::ModalRecorder(ModalHook answer)
    : m_answer(std::move(answer)),
      m_hook([this](const ModalRequest& request) -> std::optional<INT_PTR> {
          // Recorded before the answer is asked for, so declined requests are kept too.
          m_requests.push_back(request);
          if (m_answer)
              return m_answer(request);
          return ModalCancelResult(request);
      })
{
}
