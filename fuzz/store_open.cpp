// Whatever bytes are found where the store should be: opened, written, opened again.
#include "FuzzInput.h"
#include "platform/store/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (hp::fuzz::quietLog(), true);
    (void)quiet;
    // Prefs::open() takes a folder, so the bytes must carry the store's own file name to be found
    // there.
    const auto file = hp::fuzz::writeInput(std::string(hp::Prefs::kFileName), data, size);
    {
        hp::Prefs prefs = hp::Prefs::open(file.parent_path());
        prefs.setInt("TotalCoins", prefs.getInt("TotalCoins") + 1);
        prefs.transact([](hp::Prefs::Change& c) {
            c.addInt("TotalCoins", 100);
            c.setInt("Truck2", 0);
            return true;
        });
    }
    // The block above has destroyed the first Prefs, so this one starts from the files and not
    // from an object still open.
    hp::Prefs again = hp::Prefs::open(file.parent_path());
    (void)again.getInt("TotalCoins");
    return 0;
}
