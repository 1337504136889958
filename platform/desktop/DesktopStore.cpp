/*
 * Simulates a phone store's purchases, from reading its configuration to showing a panel and
 * delivering orders to the listener. Initialize sets a deadline, and Update, ticked by a scene
 * object or called directly, fires that deadline and the later ones from a single clock, now_. A
 * purchase passes from StartPurchase through Respond to TakeOrder, which writes the order file
 * before Deliver hands the order to the listener. An order stays pending until CompletePurchase,
 * so DeliverPending can offer it again. The listener may call back into the store from within its
 * callbacks, so state is settled before they run.
 */
#include "platform/desktop/DesktopStore.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/desktop/ConfigReader.h"
#include "platform/desktop/CoveringScreen.h"

namespace platform::desktop {

namespace {

using nlohmann::json;
using Answer = DesktopStoreConfig::Answer;
using State = DesktopStore::Order::State;

// Matching is exact and case-sensitive: "buy" gives Answer::Buy, while "Buy" gives nothing and
// FromJson refuses it.
std::optional<Answer> AnswerNamed(const std::string& name) {
    if (name == "ask") return Answer::Ask;
    if (name == "buy") return Answer::Buy;
    if (name == "cancel") return Answer::Cancel;
    if (name == "fail") return Answer::Fail;
    return std::nullopt;
}

// These words are what the order file stores. Changing one makes the entries already saved under
// the old word unreadable to ReadOrders.
std::string_view StateName(State state) {
    switch (state) {
        case State::Pending:
            return "pending";
        case State::Deferred:
            return "deferred";
        case State::Completed:
            return "completed";
    }
    return "pending";
}

// Searches through StateName, so reading and writing share one spelling. A new state has to be
// added to this list as well as to the switch, or saved orders in that state are not recognised.
std::optional<State> StateNamed(const std::string& name) {
    for (State s : {State::Pending, State::Deferred, State::Completed})
        if (StateName(s) == name) return s;
    return std::nullopt;
}

// Ticks the store every frame; goes when the store does. The back key, which the game
// does not see while the panel covers it, cancels the purchase, as on a phone.
class StoreClock : public engine::Component {
public:
    // The clock is a scene object with a lifetime of its own, so it holds the store by reference
    // and a weak token that tells whether that reference is still valid.
    StoreClock(DesktopStore& store, std::weak_ptr<bool> alive)
        : store_(store), alive_(std::move(alive)) {}

protected:
    void OnFrame() override {
        engine::Engine& engine = engine::Engine::Current();
        // This test has to come before any use of store_, which dangles once the token has
        // expired.
        if (alive_.expired()) {
            engine.Destroy(gameObject());
            return;
        }
        // Cancelling comes before Update, so the back key wins over an automatic answer due in the
        // same frame: Respond clears answersAt_.
        if (engine.backKeyDown() && store_.panel()) store_.Cancel();
        store_.Update(engine.realTime());
    }

private:
    DesktopStore& store_;
    std::weak_ptr<bool> alive_;
};

}  // namespace

// --- configuration ------------------------------------------------------------------

DesktopStoreConfig DesktopStoreConfig::FromJson(const json& store) {
    DesktopStoreConfig config;
    ConfigReader top(store, "store.", config.warnings);
    top.Number("initDelay", config.initDelay, 0);
    top.Boolean("fails", config.fails);
    top.Text("locale", config.locale);
    // Read into a local first, so a malformed code such as "eur" leaves the default currency in
    // place and only adds a warning.
    std::string currency = config.currency;
    top.Text("currency", currency);
    if (currency.size() == 3 &&
        std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        config.currency = currency;
    else
        top.Refuse("currency");  // ISO 4217: three capital letters
    if (const json* products = top.Object("products")) {
        // A given "products" object replaces the default catalogue instead of adding to it; an
        // empty object leaves nothing for sale.
        config.products.clear();
        for (const auto& [id, entry] : products->items()) {
            // A bad entry costs only itself; the remaining products are still read.
            if (!entry.is_object()) {
                config.warnings.push_back("product \"" + id + "\" is not an object");
                continue;
            }
            // The id serves as the title until "title" replaces it, so the panel has something to
            // show.
            Listing listing{0, id, true};
            ConfigReader product(entry, "store.products." + id + ".", config.warnings);
            product.Number("price", listing.price, 0);
            product.Text("title", listing.title);
            product.Boolean("available", listing.available);
            config.products[id] = listing;
        }
    }
    std::string answer = "ask";
    top.Text("answer", answer);
    if (const std::optional<Answer> a = AnswerNamed(answer))
        config.answer = *a;
    else
        top.Refuse("answer");
    top.Number("answerDelay", config.answerDelay, 0);
    // Negative values have a meaning here, unlike in the other delays: with -1, Respond takes the
    // order as deferred.
    top.Number("deliveryDelay", config.deliveryDelay, -1e9);
    if (const json* outside = top.Object("outside")) {
        ConfigReader o(*outside, "store.outside.", config.warnings);
        o.Text("product", config.outside.product);
        o.Number("first", config.outside.first, 0);
        o.Number("every", config.outside.every, 0.001);
        o.Integer("count", config.outside.count, -1);
    }
    return config;
}

// Precedence: the "store" member wins, then store.json in the same folder, then the defaults.
// Problems come back as warnings in the returned configuration.
DesktopStoreConfig DesktopStoreConfig::LoadBeside(const std::filesystem::path& sdkConfig) {
    if (sdkConfig.empty()) return {};
    auto read = [](const std::filesystem::path& file) {
        const std::optional<std::string> text = engine::files::ReadText(file);
        // A file that cannot be read becomes a discarded value, which is not an object, so the
        // callers' is_object tests cover that case too.
        return text ? engine::ParseJson(*text) : json(json::value_t::discarded);
    };
    const json sdk = read(sdkConfig);
    if (sdk.is_object() && sdk.contains("store")) {
        // Once the member exists it decides the matter: if it has the wrong type, the result is
        // the defaults with a warning, and store.json is not consulted.
        if (sdk["store"].is_object()) return FromJson(sdk["store"]);
        DesktopStoreConfig config;
        config.warnings.push_back("member \"store\" is not an object");
        return config;
    }
    const std::filesystem::path beside = sdkConfig.parent_path() / "store.json";
    std::error_code error;
    // A missing store.json is an ordinary case and gives the defaults without a warning.
    if (!std::filesystem::exists(beside, error)) return {};
    const json store = read(beside);
    if (store.is_object()) return FromJson(store);
    DesktopStoreConfig config;
    config.warnings.push_back("the store configuration " + beside.string() +
                              " is not a JSON object");
    return config;
}

// --- prices ---------------------------------------------------------------------------

std::string FormatPrice(double amount, std::string_view locale, std::string_view currency) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icu::Locale::forLanguageTag(std::string(locale).c_str(), status);
    // Each ICU failure gives an empty string, so a caller shows a blank price instead of handling
    // an error.
    if (U_FAILURE(status)) return {};
    const icu::UnicodeString code = icu::UnicodeString::fromUTF8(std::string(currency));
    const icu::CurrencyUnit unit(code.getBuffer(), status);
    if (U_FAILURE(status)) return {};
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(where)
                                        .unit(unit)
                                        .formatDouble(amount, status)
                                        .toString(status);
    if (U_FAILURE(status)) return {};
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string DeviceLocale() {
    // The first usable variable wins. "C" and "POSIX" name no region and are passed over, so
    // LC_ALL=C with LANG=fr_CA.UTF-8 gives "fr-CA".
    for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));  // "de_DE.UTF-8@euro" -> "de_DE"
        if (name == "C" || name == "POSIX" || name.empty()) continue;
        std::replace(name.begin(), name.end(), '_', '-');
        return name;
    }
    return "en-US";
}

// --- the store --------------------------------------------------------------------------

DesktopStore::DesktopStore(DesktopStoreConfig config, std::filesystem::path dataDir, EventLog* log)
    : config_(std::move(config)), orderFile_(dataDir / kOrderFile), log_(log) {
    // The locale is settled once here, so later changes to the environment do not alter prices
    // while the store lives.
    if (config_.locale.empty()) config_.locale = DeviceLocale();
    std::random_device random;
    char salt[16];
    // Each store object draws a new salt of at least eight hex digits. Should the counter start
    // again at 1, the new ids still differ from earlier ones unless the salts happen to coincide.
    std::snprintf(salt, sizeof salt, "%08x", random());
    orderSalt_ = salt;
    ReadOrders();
}

DesktopStore::~DesktopStore() {
    // The panel is a scene object and would stay on screen after the store. Buttons and clock need
    // no call here: alive_ goes with the members, which expires their tokens.
    ClosePanel();
}

void DesktopStore::Log(std::string_view name, const json& value) {
    if (log_) log_->Append("store", name, value);
}

// A product counts only if the game registered it and the catalogue holds it; otherwise the result
// is null. The pointer leads into config_.products and is valid as long as that entry is.
const DesktopStoreConfig::Listing* DesktopStore::Listed(std::string_view productId) const {
    const bool registered =
        std::any_of(registered_.begin(), registered_.end(),
                    [&](const ProductDefinition& p) { return p.id == productId; });
    auto it = config_.products.find(std::string(productId));
    return registered && it != config_.products.end() ? &it->second : nullptr;
}

int DesktopStore::CountOrders(Order::State state) const {
    return static_cast<int>(std::count_if(orders_.begin(), orders_.end(),
                                          [&](const Order& o) { return o.state == state; }));
}

// --- the order file -----------------------------------------------------------------------

void DesktopStore::ReadOrders() {
    std::error_code error;
    // No file simply means that no order was ever saved, so the list starts empty and the counter
    // at 1.
    if (!std::filesystem::exists(orderFile_, error)) return;
    const std::optional<std::string> text = engine::files::ReadText(orderFile_);
    const json file = text ? engine::ParseJson(*text) : json(json::value_t::discarded);
    bool whole = file.is_object() && file.contains("orders") && file["orders"].is_array();
    if (whole) {
        nextOrder_ = engine::JsonInt(file.value("next", json())).value_or(1);
        for (const json& entry : file["orders"]) {
            const std::optional<State> state =
                entry.is_object() ? StateNamed(entry.value("state", "")) : std::nullopt;
            if (!state || !entry["id"].is_string() || !entry["product"].is_string()) {
                // One bad entry marks the file as damaged, but the loop goes on, so the readable
                // orders are still loaded and can be delivered.
                whole = false;
                continue;
            }
            orders_.push_back({entry["id"], entry["product"], *state});
        }
    }
    if (whole) return;
    // A store never drops orders it cannot read: the file is kept for a person to look at.
    const std::filesystem::path aside = orderFile_.string() + ".unreadable";
    // The copy has to be made now: the next WriteOrders replaces the original with only the orders
    // loaded above. An earlier copy is overwritten.
    std::filesystem::copy_file(orderFile_, aside, std::filesystem::copy_options::overwrite_existing,
                               error);
    engine::log::Warn("desktop store: %s could not be read in full; a copy is in %s",
                      orderFile_.c_str(), aside.c_str());
}

// Writes the complete list and the counter each time. A false result means the change is held in
// memory only, and TakeOrder then undoes it.
bool DesktopStore::WriteOrders() {
    json list = json::array();
    for (const Order& o : orders_)
        list.push_back({{"id", o.id}, {"product", o.product}, {"state", StateName(o.state)}});
    const json file = {{"next", nextOrder_}, {"orders", list}};
    return engine::files::WriteAtomically(orderFile_, file.dump(2) + "\n");
}

// The returned pointer leads into orders_ and is good only until that vector grows, so use it
// before anything can take another order.
const DesktopStore::Order* DesktopStore::TakeOrder(std::string_view productId, Order::State state) {
    char id[48];
    // With nextOrder_ at 7 and the salt 1a2b3c4d, the id is DS-000007-1a2b3c4d.
    std::snprintf(id, sizeof id, "DS-%06d-%s", nextOrder_, orderSalt_.c_str());
    orders_.push_back({id, std::string(productId), state});
    ++nextOrder_;
    if (!WriteOrders()) {  // no record, no sale
        // Undoes both changes, so memory matches the file again and the next attempt reuses the
        // same number.
        orders_.pop_back();
        --nextOrder_;
        return nullptr;
    }
    return &orders_.back();
}

// --- the service ----------------------------------------------------------------------------

void DesktopStore::Initialize(std::vector<ProductDefinition> products,
                              std::weak_ptr<PurchaseListener> listener) {
    registered_ = std::move(products);
    listener_ = std::move(listener);
    // A repeated Initialize closes the store again: until FinishInitialization runs, Products is
    // empty and StartPurchase refuses.
    initialized_ = false;
    // Has to precede the deadline below, because starting the clock sets now_ to the engine's
    // time. If now_ were still 0 in an engine that had run for 60 seconds, a delay of 1 would
    // already be over.
    StartClock();
    initializesAt_ = now_ + config_.initDelay;
}

void DesktopStore::FinishInitialization() {
    // Cleared first, so that when a script calls this directly, Update does not answer the same
    // Initialize a second time.
    initializesAt_.reset();
    if (config_.fails) {
        Log("init_failed", ToText(InitializationFailure::PurchasingUnavailable));
        if (auto listener = Listener())
            listener->OnInitializeFailed(InitializationFailure::PurchasingUnavailable);
        return;
    }
    initialized_ = true;
    Log("initialized");
    if (!config_.outside.product.empty() && config_.outside.count != 0) {
        // The count restarts with every successful initialisation. A negative count never reaches
        // zero and so has no end.
        outsideLeft_ = config_.outside.count;
        nextOutsideAt_ = now_ + config_.outside.first;
    }
    // Payments that were waiting clear by now.
    bool cleared = false;
    for (Order& order : orders_)
        if (order.state == State::Deferred) order.state = State::Pending, cleared = true;
    // If this write fails, the file still says "deferred", and the same orders are cleared again
    // at the next start.
    if (cleared) WriteOrders();
    if (auto listener = Listener()) listener->OnInitialized();
    // Comes after OnInitialized, so the listener knows the store is ready before old purchases
    // reach it.
    DeliverPending();
}

// Keeps the order of registration. Products absent from the catalogue are left out, while
// unavailable ones are listed with their flag false.
std::vector<Product> DesktopStore::Products() const {
    std::vector<Product> listed;
    if (!initialized_) return listed;
    for (const ProductDefinition& p : registered_)
        if (const auto* listing = Listed(p.id))
            listed.push_back({p.id, FormatPrice(listing->price, config_.locale, config_.currency),
                              listing->available});
    return listed;
}

bool DesktopStore::StartPurchase(std::string_view productId) {
    const DesktopStoreConfig::Listing* listing = Listed(productId);
    // One offer at a time: a non-empty offering_ refuses a second purchase. A refusal is told by
    // the result alone, with no call to the listener.
    if (!initialized_ || !listing || !listing->available || !offering_.empty()) return false;
    offering_ = std::string(productId);
    Log("panel", offering_);
    // With Ask no deadline is set, and the offer waits for a button, the back key or a script.
    if (config_.answer != Answer::Ask) answersAt_ = now_ + config_.answerDelay;
    OpenPanel(*listing, FormatPrice(listing->price, config_.locale, config_.currency));
    return true;
}

void DesktopStore::CompletePurchase(const Purchase& purchase) {
    // Recorded before the lookup, so repeated completions and tokens without an order appear in
    // completions() too.
    completions_.push_back(purchase.token);
    auto order = std::find_if(orders_.begin(), orders_.end(),
                              [&](const Order& o) { return o.id == purchase.token; });
    if (order == orders_.end()) {
        Log("completed");
        return;
    }
    if (order->state == State::Completed) return;
    order->state = State::Completed;
    // RestoreTransactions can deliver an order ahead of its scheduled time. Once it is completed,
    // the waiting delivery has to go.
    std::erase_if(deliveries_, [&](const Scheduled& s) { return s.orderId == order->id; });
    Log("completed", order->id);
    WriteOrders();  // should it fail, the order is delivered again at the next start
}

void DesktopStore::RestoreTransactions() {
    // Queued for the next Update, so the listener is not called from inside its own call to
    // RestoreTransactions. Before initialisation the request is dropped, since
    // FinishInitialization delivers the pending orders anyway.
    if (initialized_) soon_.push_back([this] { DeliverPending(); });
}

// --- answers and deliveries -----------------------------------------------------------------

void DesktopStore::Buy() {
    Respond(Answer::Buy);
}
void DesktopStore::Cancel() {
    Respond(Answer::Cancel);
}
void DesktopStore::Fail() {
    Respond(Answer::Fail);
}

void DesktopStore::Respond(DesktopStoreConfig::Answer answer) {
    // Makes a second answer harmless, such as a button pressed after the offer has already been
    // answered.
    if (offering_.empty()) return;
    // The offer is cleared before the listener hears of it, so a callback may start the next
    // purchase at once; otherwise StartPurchase would refuse.
    const std::string product = std::exchange(offering_, {});
    answersAt_.reset();
    ClosePanel();
    const auto listener = Listener();
    if (answer == Answer::Cancel || answer == Answer::Fail) {
        const PurchaseFailure reason = answer == Answer::Cancel ? PurchaseFailure::UserCancelled
                                                                : PurchaseFailure::PaymentDeclined;
        Log(answer == Answer::Cancel ? "cancelled" : "failed", product);
        if (listener) listener->OnPurchaseFailed(product, reason);
        return;
    }
    // The delay selects the path: -1 records a deferred order, 0 delivers within this call, and 5
    // schedules the delivery for now_ + 5.
    const bool deferred = config_.deliveryDelay < 0;
    const Order* order = TakeOrder(product, deferred ? State::Deferred : State::Pending);
    if (!order) {
        Log("failed", product);
        if (listener) listener->OnPurchaseFailed(product, PurchaseFailure::Unknown);
        return;
    }
    Log(deferred ? "deferred" : "bought", product);
    if (deferred) {
        if (listener) listener->OnPurchaseDeferred(product);
    } else if (config_.deliveryDelay > 0) {
        // Only the id is kept, because a pointer into orders_ may not survive until the delivery.
        // The order is already saved, so a restart before then loses nothing.
        deliveries_.push_back({order->id, now_ + config_.deliveryDelay});
    } else {
        Deliver(*order);
    }
}

// Skips the checks StartPurchase makes, so the product need be neither registered nor in the
// catalogue. If the order cannot be saved, nothing is delivered.
void DesktopStore::OrderOutside(std::string_view productId) {
    if (const Order* order = TakeOrder(productId, State::Pending)) {
        Log("bought", order->product);
        Deliver(*order);
    }
}

void DesktopStore::Deliver(const Order& order) {
    const json receipt = {
        {"Store", "DesktopStore"}, {"TransactionID", order.id}, {"ProductID", order.product}};
    const Purchase purchase{order.product, receipt.dump(), order.id};
    Log("delivered", order.id);
    // The order stays pending here; only CompletePurchase changes that, possibly from within this
    // call. If the listener is gone, the order waits for a later delivery.
    if (auto listener = Listener()) listener->ProcessPurchase(purchase);
}

void DesktopStore::DeliverAsIs(Purchase purchase) {
    Log("delivered");
    if (auto listener = Listener()) listener->ProcessPurchase(purchase);
}

void DesktopStore::DeliverPending() {
    // Works on copies, because ProcessPurchase may lead to new orders, and growth of orders_ would
    // invalidate the loop's references. Orders still waiting for a late delivery are included.
    std::vector<Order> pending;
    for (const Order& order : orders_)
        if (order.state == State::Pending) pending.push_back(order);
    for (const Order& order : pending) Deliver(order);
}

void DesktopStore::Update(double now) {
    // Set before anything fires, so deadlines made inside callbacks count from this tick.
    now_ = now;
    // The queue is emptied before it runs, so a request made by one of these answers waits for the
    // next Update.
    for (auto& answer : std::exchange(soon_, {})) answer();
    if (initializesAt_ && now >= *initializesAt_) FinishInitialization();
    // Comes after the initialisation, so a purchase started in OnInitialized with an answerDelay
    // of 0 is answered in this same Update.
    if (answersAt_ && now >= *answersAt_) Respond(config_.answer);
    // Due ids are collected before any delivery, because completing a purchase erases from
    // deliveries_ and must not do so during this pass.
    std::vector<std::string> due;
    std::erase_if(deliveries_, [&](const Scheduled& s) {
        if (s.at > now) return false;
        due.push_back(s.orderId);
        return true;
    });
    for (const std::string& id : due) {
        auto order = std::find_if(orders_.begin(), orders_.end(),
                                  [&](const Order& o) { return o.id == id; });
        // An order completed in the meantime is skipped. Deliver gets a copy, which stays valid if
        // the listener's reaction makes orders_ grow.
        if (order != orders_.end() && order->state == State::Pending) Deliver(Order(*order));
    }
    if (nextOutsideAt_ && now >= *nextOutsideAt_) {
        OrderOutside(config_.outside.product);
        if (outsideLeft_ > 0) --outsideLeft_;
        // At most one outside order arrives per Update, and the next is timed from the actual
        // tick. With first 5, every 10 and count 2 they come about 5 and 15 seconds after
        // initialisation, and then the timer stops.
        nextOutsideAt_ =
            outsideLeft_ != 0 ? std::optional(now + config_.outside.every) : std::nullopt;
    }
}

void DesktopStore::StartClock() {
    // One clock serves repeated calls of Initialize. Without an engine there is none, and the
    // owner has to call Update itself.
    if (clock_ || !engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    now_ = e.realTime();
    engine::GameObject& clock = e.CreateObject("DesktopStore");
    // Without this a scene change would take the clock away and stop the store's timers.
    clock.KeepAcrossScenes();
    clock.AddComponent<StoreClock>(*this, alive_);
    clock_ = clock.handle();
}

// --- the purchase panel ---------------------------------------------------------------------

namespace {

constexpr engine::Color kSheet = engine::Color::FromRgb(0xf7f7fa);
constexpr engine::Color kText = engine::Color::FromRgb(0x202124);
constexpr engine::Color kQuiet = engine::Color::FromRgb(0x6b6f76);
constexpr engine::Color kBuy = engine::Color::FromRgb(0x1a7f4b);
constexpr engine::Color kCancelFace = engine::Color::FromRgb(0xe2e4ea);

engine::GameObject& Piece(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = engine::Engine::Current().CreateObject(std::move(name), &parent);
    // Both anchors are the same point, so the piece keeps its fixed size whatever the parent's
    // width.
    o.rect.SetAnchors(anchor, anchor);
    o.rect.anchoredPosition = position;
    o.rect.SetSize(size);
    return o;
}

engine::TextLabel& Label(engine::GameObject& o, std::string text, float size, engine::Color color,
                         bool bold) {
    auto& label = o.AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    return label;
}

}  // namespace

// A sheet rising from the bottom of the screen over a dimmed game, as phone stores show
// their purchase dialogue.
void DesktopStore::OpenPanel(const DesktopStoreConfig::Listing& listing, const std::string& price) {
    // The offer itself lives in offering_, so Buy, Cancel, Fail and automatic answers still work
    // without a panel.
    if (!engine::Engine::HasCurrent()) return;  // no window to show it in
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject& root = CreateCoveringScreen("DesktopStorePanel");
    engine::GameObject& dim = e.CreateObject("Dim", &root);
    dim.rect.Stretch();
    dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.55f};

    engine::GameObject& sheet = e.CreateObject("Sheet", &root);
    // Anchored along the whole bottom edge with a width difference of 0, the sheet is as wide as
    // the screen; the pivot at its bottom makes the 400 units extend upwards.
    sheet.rect.SetAnchors({0, 0}, {1, 0});
    sheet.rect.pivot = {0.5f, 0};
    sheet.rect.sizeDelta = {0, 400};
    sheet.AddComponent<engine::Image>().color = kSheet;
    Label(Piece(sheet, "Store", {0.5f, 1}, {0, -40}, {440, 40}), "Desktop store", 26, kQuiet,
          false);
    Label(Piece(sheet, "Title", {0.5f, 1}, {0, -105}, {440, 60}), listing.title, 40, kText, true);
    Label(Piece(sheet, "Price", {0.5f, 1}, {0, -170}, {440, 50}), price, 36, kText, false);

    auto button = [&](std::string name, float x, engine::Color face, engine::Color text,
                      DesktopStoreConfig::Answer answer) {
        engine::GameObject& b = Piece(sheet, name, {0.5f, 0}, {x, 90}, {200, 90});
        b.AddComponent<engine::Image>().color = face;
        // The handler runs long after this function returns, so it captures by value, and it
        // checks the token before using the store.
        b.AddComponent<engine::Button>().onClick = [this, answer,
                                                    alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Respond(answer);
        };
        engine::GameObject& caption = e.CreateObject("Label", &b);
        caption.rect.Stretch();
        Label(caption, name, 34, text, true);
    };
    // The buttons are 200 wide with centres 230 apart, which leaves a gap of 30 between them.
    button("Cancel", -115, kCancelFace, kText, Answer::Cancel);
    button("Buy", 115, kBuy, {1, 1, 1, 1}, Answer::Buy);
    // The handle lets ClosePanel find the panel later and tells the clock that the back key
    // belongs to the store.
    panel_ = root.handle();
}

void DesktopStore::ClosePanel() {
    // Does nothing when no panel was opened or the engine has already gone, so Respond and the
    // destructor can call it without checking.
    if (engine::GameObject* panel = panel_.get(); panel && engine::Engine::HasCurrent())
        engine::Engine::Current().Destroy(*panel);
    panel_.reset();
}

}  // namespace platform::desktop
