/*
 * Answers the book's calls to its host on the desktop. A call is looked up in the table of known
 * methods, printed if the console settings ask for it, and traced. Nothing is carried out beyond
 * that, and the caller learns only whether the method exists.
 */
#include "host/runner/RunnerHost.h"

#include <algorithm>

#include "engine/base/JsonWriter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostClassPaths.h"

namespace runner {
namespace {
using engine::HostClass;

// JNI signature of a method taking one String and returning nothing.
constexpr const char* kTextArgument = "(Ljava/lang/String;)V";

}  // namespace

std::vector<RunnerHost::Method> RunnerHost::methods() {
    // The activity's promotion methods return the activity object.
    const std::string returnsActivity = "()" + engine::HostClassPaths::objectType(HostClass::Activity);
    // Role, name and signature must all match an entry exactly, so a change here changes which
    // calls succeed.
    return {
        {HostClass::Activity, "showMore", returnsActivity},
        {HostClass::Activity, "hideMore", returnsActivity},
        {HostClass::Activity, "mainScreenTrue", returnsActivity},
        {HostClass::Activity, "mainScreenFalse", returnsActivity},
        {HostClass::Activity, "getInstance", returnsActivity},
        {HostClass::Activity, "call_multilang", kTextArgument},
        {HostClass::EngineActivity, "showInterstitialAd", "()V"},
        {HostClass::Bridge, "SaveImageAndroidJNI", kTextArgument},
        {HostClass::Analytics, "setTrackerWithTrackingId", kTextArgument},
        {HostClass::Analytics, "sendScreen", kTextArgument},
    };
}

bool RunnerHost::callStatic(HostClass role, const std::string& method, const std::string& signature,
                            const std::vector<std::string>& args) {
    const auto table = methods();
    const bool known = std::any_of(table.begin(), table.end(), [&](const Method& m) {
        return m.role == role && m.name == method && m.signature == signature;
    });
    // An unknown call leaves no mark on the console or in the trace.
    if (!known) return false;
    print(role, method, args);
    trace_.write(trace_.event("host")
                     .text("class", engine::hostClassRole(role))
                     .text("method", method)
                     .text("sig", signature)
                     .texts("args", args));
    return true;
}

void RunnerHost::print(HostClass role, const std::string& method, const std::vector<std::string>& args) {
    // The device would open its share sheet on this picture.
    const bool share = method == "SaveImageAndroidJNI" && !args.empty();
    // With only shares set, a picture being shared is the one call printed; calls prints them all.
    if (!printed_.calls && !(share && printed_.shares)) return;
    console_ << "host: " << engine::hostClassRole(role) << '.' << method << '(';
    for (std::size_t i = 0; i < args.size(); ++i) console_ << (i ? ", " : "") << engine::JsonWriter::quoted(args[i]);
    console_ << ')';
    // The argument is taken as relative to the writable folder.
    if (share) console_ << ": shared picture " << engine::FileUtils::getInstance()->getWritablePath() << args[0];
    console_ << std::endl;
}

}  // namespace runner
