// The twelve card operations: each is one request with its params; its reply is
// read by the operation's reading and reported as its event, whatever happened.
#include <memory>

#include <nlohmann/json.hpp>

#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "records/quillet/quillet_args.h"
#include "services/quillet/card_replies.h"
#include "services/quillet/service.h"

namespace quillet {

namespace {

using Json = nlohmann::ordered_json;

// The four keys every operation sends: the pairing file, the pairing password (an
// empty one as ""), and the library's own log, which stays off.
void addCommonKeys(Json& params, const std::string& pairingPassword) {
  // The folders are looked up for each request, so start-up must have set them before the first
  // operation.
  const auto& folders = startup::folders();
  params["storageFilePath"] = folders.quilletPairingsPath;
  params["pairingPassword"] = pairingPassword;
  params["logEnabled"] = false;
  params["logFilePath"] = config::joinPath(folders.logsFolder, "quillet.log");
}

// The tree keeps keys in the order they were added, so the common four follow the operation's own:
// a metadata request goes out as pin, storageFilePath, pairingPassword, logEnabled, logFilePath.
Json withCommonKeys(Json params, const std::string& pairingPassword) {
  addCommonKeys(params, pairingPassword);
  return params;
}

// Starting from an explicit array makes an empty list go out as [] rather than null.
Json textArray(const std::vector<std::string>& texts) {
  Json array = Json::array();
  for (const auto& text : texts) array.push_back(text);
  return array;
}

// The shared way out of every operation. `action` must be one that readCardReply has a reading
// for, since the callback passes it on unchanged.
void send(Service& service, const std::shared_ptr<EventEmitter>& events, QuilletAction action, const Json& params) {
  // The callback holds its own share of the emitter and a copy of the action, and does not refer
  // to the service.
  service.asyncCallQuilletRPC(action, params, [events, action](const Json& reply, const std::string& error) {
    // A failed call comes through here too, with a null reply and its text in `error`, so it ends
    // in an event just as a success does. The reading gives a payload for any reply, which is why
    // it is used without a check.
    const CardReply read = readCardReply(action, reply, error);
    events->emitEvent(read.event, *read.payload);
  });
}

}  // namespace

void Service::getQuilletMetadata(const std::string& pin, const std::string& pairingPassword) {
  // The double braces make an object with one pair; Json{"pin", pin} would be an array of two
  // texts.
  send(*this, m_events, QuilletAction::GetQuilletMetadata, withCommonKeys(Json{{"pin", pin}}, pairingPassword));
}

// The card is named by its own UID, and no PIN is sent.
void Service::factoryResetQuillet(const std::string& quilletUid, const std::string& pairingPassword) {
  send(*this, m_events, QuilletAction::FactoryResetQuillet, withCommonKeys(Json{{"quilletUid", quilletUid}}, pairingPassword));
}

// No key UID or card UID goes along, unlike in recover, which names the card.
void Service::loadKeyPair(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                          const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                          const std::string& pairingPassword) {
  Json params{{"pin", pin}, {"puk", puk}, {"mnemonic", mnemonic}, {"metadataName", metadataName},
              {"metadataPaths", textArray(metadataPaths)}};
  // The params are moved, which spares another copy of the PIN, PUK and phrase; they must not be
  // used after this line.
  send(*this, m_events, QuilletAction::Load, withCommonKeys(std::move(params), pairingPassword));
}

void Service::login(const std::string& keyUid, const std::string& pin, const std::string& xPubPath,
                    bool extendedResponse, const std::string& pairingPassword) {
  // The login's own keys come after the common four.
  Json params = withCommonKeys(Json::object(), pairingPassword);
  // Added one by one because a braced list would put these keys first; here the text begins with
  // storageFilePath and ends with extendedResponse.
  params["keyUid"] = keyUid;
  params["pin"] = pin;
  params["xPubPath"] = xPubPath;
  params["extendedResponse"] = extendedResponse;
  send(*this, m_events, QuilletAction::Login, params);
}

void Service::changePin(const std::string& keyUid, const std::string& pin, const std::string& newPin,
                        const std::string& quilletUid, const std::string& pairingPassword) {
  // Both the key UID and the card UID are sent, as in changePuk and unblockUsingPuk.
  Json params{{"keyUid", keyUid}, {"quilletUid", quilletUid}, {"pin", pin}, {"newPin", newPin}};
  send(*this, m_events, QuilletAction::ChangeQuilletPIN, withCommonKeys(std::move(params), pairingPassword));
}

// The change goes out with the card's PIN; the old PUK is not among the keys.
void Service::changePuk(const std::string& keyUid, const std::string& pin, const std::string& newPuk,
                        const std::string& quilletUid, const std::string& pairingPassword) {
  Json params{{"keyUid", keyUid}, {"quilletUid", quilletUid}, {"pin", pin}, {"newPuk", newPuk}};
  send(*this, m_events, QuilletAction::ChangeQuilletPUK, withCommonKeys(std::move(params), pairingPassword));
}

void Service::storeQuilletMetadata(const std::string& pin, const std::string& name,
                                   const std::vector<std::string>& paths, const std::string& pairingPassword) {
  // The keys are "name" and "paths" here, but "metadataName" and "metadataPaths" in loadKeyPair
  // and recover, so the params cannot be shared between them.
  Json params{{"pin", pin}, {"name", name}, {"paths", textArray(paths)}};
  send(*this, m_events, QuilletAction::StoreQuilletMetadata, withCommonKeys(std::move(params), pairingPassword));
}

void Service::unblockUsingPuk(const std::string& keyUid, const std::string& puk, const std::string& newPin,
                              const std::string& quilletUid, const std::string& pairingPassword) {
  // The PUK takes the place that the current PIN has in changePin.
  Json params{{"keyUid", keyUid}, {"quilletUid", quilletUid}, {"puk", puk}, {"newPin", newPin}};
  send(*this, m_events, QuilletAction::UnblockUsingPUK, withCommonKeys(std::move(params), pairingPassword));
}

void Service::recover(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                      const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                      const std::string& quilletUid, const std::string& pairingPassword) {
  // The same keys as in loadKeyPair, with the card's UID added; the action tells the library which
  // of the two is meant.
  Json params{{"pin", pin},
              {"puk", puk},
              {"mnemonic", mnemonic},
              {"metadataName", metadataName},
              {"metadataPaths", textArray(metadataPaths)},
              {"quilletUid", quilletUid}};
  send(*this, m_events, QuilletAction::Recover, withCommonKeys(std::move(params), pairingPassword));
}

void Service::exportExtendedPublicKey(const std::string& keyUid, const std::string& path, const std::string& pin,
                                      const std::string& pairingPassword) {
  // One path goes as plain text under "path", and the master address is always asked for;
  // exportPublicKeys sends a list under "paths" and leaves that address out.
  Json params{{"keyUid", keyUid}, {"path", path}, {"exportMasterAddr", true}, {"pin", pin}};
  send(*this, m_events, QuilletAction::ExportExtendedPublicKey, withCommonKeys(std::move(params), pairingPassword));
}

void Service::exportPublicKeys(const std::string& keyUid, const std::vector<std::string>& paths,
                               const std::string& pin, const std::string& pairingPassword) {
  // exportPrivate is fixed to true whatever the method's name suggests, so the reply may hold
  // private keys and must stay out of the log like a PIN.
  Json params{{"keyUid", keyUid},
              {"paths", textArray(paths)},
              {"exportPrivate", true},
              {"exportMasterAddr", false},
              {"pin", pin}};
  // One request covers the whole list of paths, so there is one event however many paths are
  // given.
  send(*this, m_events, QuilletAction::ExportPublicKey, withCommonKeys(std::move(params), pairingPassword));
}

// The parameters are all strings, so a swapped pair still compiles: the PIN is second here but
// third in the two exports.
void Service::sign(const std::string& keyUid, const std::string& pin, const std::string& txHash,
                   const std::string& path, const std::string& pairingPassword) {
  // The hash and path go on as given; their form is not checked here.
  Json params{{"keyUid", keyUid}, {"pin", pin}, {"txHash", txHash}, {"path", path}};
  send(*this, m_events, QuilletAction::Sign, withCommonKeys(std::move(params), pairingPassword));
}

}  // namespace quillet
