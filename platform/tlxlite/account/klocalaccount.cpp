#include "klocalaccount.h"

#include <QTimer>

void KLocalAccount::enter(State state)
{
    QTimer::singleShot(0, this, [this, state, user = m_nextUser] {
        m_state = state;
        m_user = user;
        emit stateChanged();
    });
}
