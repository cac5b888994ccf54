/*
 * Times each click against a start kept in whole seconds: the gesture holds one mark per caption
 * and a completion flag, the relock the time of the last click.
 */
#include "rules/debugmode.h"

#include <cmath>

namespace {

int wholeSeconds(double time)
{
    return int(std::lround(time));
}

} // namespace

bool DebugUnlockGesture::click(int caption, double now)
{
    if (caption < 1 || caption > 3)
        return false;
    // With no mark set, this click opens the window; after completion the marks stay set, so the
    // start stays where it was.
    if (!m_marks[0] && !m_marks[1] && !m_marks[2])
        m_start = wholeSeconds(now);
    if (now - m_start > Window) {
        for (bool &mark : m_marks)
            mark = false;
        m_marks[caption - 1] = true;
        m_start = wholeSeconds(now);
        return false;
    }
    m_marks[caption - 1] = true;
    if (m_marks[0] && m_marks[1] && m_marks[2])
        m_completed = true;
    return m_completed;
}

void DebugUnlockGesture::reset()
{
    for (bool &mark : m_marks)
        mark = false;
    m_completed = false;
}

bool DebugRelock::click(double now)
{
    if (m_lastClick == 0 || now - m_lastClick >= 1) {
        m_lastClick = wholeSeconds(now);
        return false;
    }
    m_lastClick = 0;
    return true;
}
