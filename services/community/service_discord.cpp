// The community service's side of a Discord import: the requests that start,
// extract and cancel it, and the backend's reports of it, each passed on as one
// event. The requests return nothing; the backend answers with signals.
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/rpc/rpc_response.h"
#include "core/log/log.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/discord_event_args.h"
#include "records/signals/discord_signals.h"
#include "services/backend_calls/community_calls.h"
#include "services/community/catching.h"
#include "services/community/messenger_call.h"
#include "services/community/service.h"
#include "services/global/utils.h"
#include "records/signals/signal_events.h"

namespace community {
namespace {

using Json = nlohmann::ordered_json;
using namespace records::communities;

const vlog::Logger kLog{"community-service"};

// The progress fields a community and a channel import share.
template <class To, class From>
void copyProgress(To& to, const From& from) {
  // Fields are matched by name at compile time, so the two records need no common base; a field
  // renamed on one side alone stops the build. The id and name differ between a community and a
  // channel, so the caller fills those itself.
  to.tasks = from.tasks;
  to.progress = from.progress;
  to.errorsCount = from.errorsCount;
  to.warningsCount = from.warningsCount;
  to.stopped = from.stopped;
  to.totalChunksCount = from.totalChunksCount;
  to.currentChunk = from.currentChunk;
}

// Each import signal becomes one event with the record `fill` makes of it.
template <class Signal, class EventArgs, class Fill>
void relay(EventSubscriptions& subscriptions, EventEmitter& events, Event<Signal> signalEvent,
           Event<EventArgs> event, Fill fill) {
  // The handler outlives this call. It holds its own copies of `event` and `fill` but only a
  // reference to the emitter, so the emitter must live as long as the subscription does.
  subscriptions.on(signalEvent, [&events, event, fill](const Signal& signal) {
    // A new record for each signal: a field that `fill` leaves alone keeps its default, and no
    // value carries over from the signal before.
    EventArgs args;
    fill(signal, args);
    events.emitEvent(event, args);
  });
}

// The end of a community import, finished or cancelled, carries only its id.
template <class Signal>
void relayCommunityId(EventSubscriptions& subscriptions, EventEmitter& events, Event<Signal> signalEvent,
                      Event<records::communities::CommunityIdArgs> event) {
  // The signal type needs no more than a `communityId` member, which lets the finished and the
  // cancelled signal, two unrelated types, share this helper.
  relay<Signal, records::communities::CommunityIdArgs>(
      subscriptions, events, signalEvent, event,
      [](const Signal& signal, records::communities::CommunityIdArgs& args) { args.communityId = signal.communityId; });
}

}  // namespace

bool Service::requestExtractDiscordChannelsAndCategories(const std::vector<std::string>& filesToImport) {
  return catchingLogged(kLog, "Error extracting discord channels and categories",
         [&] { callMessenger("requestExtractDiscordChannelsAndCategories", Json::array({filesToImport})); });
}

// Unlike the other requests here, this one goes through the typed CommunitiesBackend call, with
// its fields passed by position. Several neighbours share a type (four strings, then the four crop
// numbers aX, aY, bX, bY), so a swapped pair still compiles; keep the order equal to the callee's.
bool Service::requestImportDiscordCommunity(const std::string& name, const std::string& description,
                                            const std::string& introMessage, const std::string& outroMessage,
                                            std::int64_t access, const std::string& color, const std::string& tags,
                                            const std::string& imagePath, std::int64_t aX, std::int64_t aY,
                                            std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
                                            bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp,
                                            const std::vector<std::string>& filesToImport) {
  return catchingLogged(kLog, "Error importing discord community", [&] {
    backend_calls::CommunitiesBackend::requestImportDiscordCommunity(
        name, description, introMessage, outroMessage, access, color, tags, global::fromPathUri(imagePath), aX, aY, bX,
        bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled, fromTimestamp, filesToImport);
  });
}

// Sends its fields by name in a single object, so their order in the request carries no meaning,
// unlike the positional community import above.
bool Service::requestImportDiscordChannel(const std::string& name, const std::string& discordChannelId,
                                          const std::string& communityId, const std::string& description,
                                          const std::string& color, const std::string& emoji,
                                          std::int64_t fromTimestamp, const std::vector<std::string>& filesToImport) {
  return catchingLogged(kLog, "Error importing discord channel", [&] {
    Json request = Json::object();
    request["name"] = name;
    request["discordChannelId"] = discordChannelId;
    request["communityId"] = communityId;
    request["description"] = description;
    request["color"] = color;
    request["emoji"] = emoji;
    request["filesToImport"] = filesToImport;
    // The start time goes under the key `from`, not under the parameter's own name.
    request["from"] = fromTimestamp;
    callMessenger("requestImportDiscordChannel", Json::array({std::move(request)}));
  });
}

// The result of catchingLogged is dropped: a caller that must know whether the import stopped has
// to wait for the cancelled event, since a failed request leaves just a log line.
void Service::requestCancelDiscordCommunityImport(const std::string& id) {
  catchingLogged(kLog, "Error canceling discord community import",
         [&] { callMessenger("requestCancelDiscordCommunityImport", Json::array({id})); });
}

// Takes the same discordChannelId value that requestImportDiscordChannel sent, not the id of a
// channel in the community.
void Service::requestCancelDiscordChannelImport(const std::string& discordChannelId) {
  catchingLogged(kLog, "Error canceling discord channel import",
         [&] { callMessenger("requestCancelDiscordChannelImport", Json::array({discordChannelId})); });
}

// m_events is dereferenced while subscribing, so it must be set before this runs. The handlers go
// on using the emitter it points to at that moment, even if the member is later given another one.
void Service::subscribeDiscordSignals() {
  using namespace signal_records;
  relay<DiscordCategoriesAndChannelsExtractedSignal, DiscordCategoriesAndChannelsArgs>(
      m_subscriptions, *m_events, signal_records::kDiscordCategoriesAndChannelsExtractedSignal,
      kDiscordCategoriesAndChannelsExtracted, [](const auto& signal, auto& args) {
        // The signal is const here, so its lists are copied and its other subscribers still see
        // them whole.
        args.categories = signal.discordCategories;
        args.channels = signal.discordChannels;
        args.oldestMessageTimestamp = signal.oldestMessageTimestamp;
        // Errors share the record with the lists: an extraction that found channels and also met
        // errors arrives as one event, and a receiver has to look at both.
        args.errors = signal.errors;
        args.errorsCount = signal.errorsCount;
        args.guildName = signal.guildName;
      });
  relayCommunityId<DiscordCommunityImportSignal>(m_subscriptions, *m_events,
                                                 signal_records::kDiscordCommunityImportFinishedSignal,
                                                 kDiscordCommunityImportFinished);
  // The cancelled signal has its own type but the same id field, so just the template argument and
  // the two names differ from the finished case.
  relayCommunityId<DiscordCommunityImportCancelledSignal>(m_subscriptions, *m_events,
                                                          signal_records::kDiscordCommunityImportCancelledSignal,
                                                          kDiscordCommunityImportCanceled);
  relay<DiscordChannelImportFinishedSignal, CommunityChatIdArgs>(
      m_subscriptions, *m_events, signal_records::kDiscordChannelImportFinishedSignal, kDiscordChannelImportFinished,
      [](const auto& signal, auto& args) {
        args.communityId = signal.communityId;
        // The signal's channelId becomes chatId in this record, while the cancelled and progress
        // events below keep the name channelId. A receiver that follows one import through these
        // events has to compare the two fields.
        args.chatId = signal.channelId;
      });
  // No community id is passed on, so receivers must find the import by its channel id.
  relay<DiscordChannelImportCancelledSignal, DiscordChannelIdArgs>(
      m_subscriptions, *m_events, signal_records::kDiscordChannelImportCancelledSignal, kDiscordChannelImportCanceled,
      [](const auto& signal, auto& args) { args.channelId = signal.channelId; });
  relay<DiscordCommunityImportProgressSignal, DiscordImportProgressArgs>(
      m_subscriptions, *m_events, signal_records::kDiscordCommunityImportProgressSignal, kDiscordCommunityImportProgress,
      [](const auto& signal, auto& args) {
        args.communityId = signal.communityId;
        // Only the thumbnail stands for the community while it is imported.
        args.communityImage = signal.communityImages.thumbnail;
        args.communityName = signal.communityName;
        // Works because signal and record use the same names for the seven progress fields; a new
        // one has to be added to both types and to copyProgress.
        copyProgress(args, signal);
      });
  relay<DiscordChannelImportProgressSignal, DiscordChannelImportProgressArgs>(
      m_subscriptions, *m_events, signal_records::kDiscordChannelImportProgressSignal, kDiscordChannelImportProgress,
      [](const auto& signal, auto& args) {
        // The record is identified by the channel: no community id is set here, in contrast to the
        // finished event.
        args.channelId = signal.channelId;
        args.channelName = signal.channelName;
        copyProgress(args, signal);
      });
}

}  // namespace community
