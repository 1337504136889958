#pragma once
// Reads the members of one object of a desktop stand-in's configuration file into fields,
// with a warning for every member it does not know or cannot use; a value not read keeps
// its field's default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace platform::desktop {

class ConfigReader {
public:
    // `path` names the object in warnings ("rewarded."); empty for the top level.
    ConfigReader(const nlohmann::json& object, std::string path, std::vector<std::string>& warnings)
        : object_(object), path_(std::move(path)), warnings_(warnings) {
        for (const auto& [key, value] : object.items()) unread_.push_back(key);
    }
    ~ConfigReader() {
        for (const std::string& key : unread_)
            warnings_.push_back("unknown member \"" + path_ + key + "\"");
    }
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // The member, now known; nullptr when absent.
    const nlohmann::json* Take(const std::string& key) {
        std::erase(unread_, key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Number(const std::string& key, double& out, double min) {
        if (const nlohmann::json* v = Take(key)) {
            if (v->is_number() && v->get<double>() >= min)
                out = v->get<double>();
            else
                Refuse(key);
        }
    }
    void Integer(const std::string& key, int& out, int min) {
        if (const nlohmann::json* v = Take(key)) {
            if (const std::optional<int> n = engine::JsonInt(*v); n && *n >= min && *n <= 1000000)
                out = *n;
            else
                Refuse(key);
        }
    }
    void Boolean(const std::string& key, bool& out) {
        if (const nlohmann::json* v = Take(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Refuse(key);
        }
    }
    void Text(const std::string& key, std::string& out) {
        if (const nlohmann::json* v = Take(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Refuse(key);
        }
    }
    const nlohmann::json* Object(const std::string& key) {
        const nlohmann::json* v = Take(key);
        if (v && !v->is_object()) {
            Refuse(key);
            return nullptr;
        }
        return v;
    }
    void Refuse(const std::string& key) {
        warnings_.push_back("member \"" + path_ + key + "\" has a value that cannot be used");
    }

private:
    const nlohmann::json& object_;
    std::string path_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> unread_;
};

}  // namespace platform::desktop
