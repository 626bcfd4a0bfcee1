#pragma once
// What the radio-feature windows (FrmOptFeatures, FrmResetMode, FrmEmbMsg)
// work on: the working document, the channel store whose views they join,
// the texts, the prompt and the start-up settings (factory mode).
#include <QString>

#include "app/startup.h"
#include "base/language.h"
#include "base/prompt.h"
#include "channels/channel_store.h"
#include "document/session.h"

namespace tovel {

struct FeatureEditing {
    FeatureEditing(DocumentSession& session, ChannelStore& store, const LanguageTable& texts, Messenger& messages,
                   const Settings& settings)
        : session(session), store(store), texts(texts), messages(messages), settings(settings) {}
    FeatureEditing(const FeatureEditing&) = delete;

    DocumentSession& session;
    ChannelStore& store;
    const LanguageTable& texts;
    Messenger& messages;
    const Settings& settings;

    DocumentRecord& record() { return session.working.record; }
    QString text(int id) const;
};

}  // namespace tovel
