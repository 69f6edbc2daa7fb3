// The core library needs one translation unit before its modules arrive.
namespace v3 {
extern const char coreVersion[] = "3.0.0";
}
