// What the question panel's load adds for the input-method menu when IBus
// runs: the text domains of its engines read from IBus's component files,
// the largest of which on Debian (simple.xml, the keyboard layouts) holds
// about 1900 engines in 450 KB. One iteration reads such a file; the menu
// build does it once per panel load.
#include "platform/system.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

QByteArray componentOf(int engines) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<component>\n"
                     "  <name>org.freedesktop.IBus.Simple</name>\n  <engines>\n";
    for (int i = 0; i < engines; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "    <engine>\n      <name>xkb:layout" + n +
               "::eng</name>\n"
               "      <language>en</language>\n      <license>GPL</license>\n"
               "      <author>Peng Huang &lt;shawn.p.huang@gmail.com&gt;</author>\n"
               "      <layout>layout" +
               n +
               "</layout>\n"
               "      <longname>Keyboard layout number " +
               n +
               "</longname>\n"
               "      <description>Keyboard layout number " +
               n +
               "</description>\n"
               "      <icon>ibus-keyboard</icon>\n      <rank>1</rank>\n"
               "      <textdomain>xkeyboard-config</textdomain>\n    </engine>\n";
    }
    return xml + "  </engines>\n</component>\n";
}

void BM_IbusComponentTextDomains(benchmark::State &state) {
    const QByteArray xml = componentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseIbusTextDomains(xml));
    state.counters["bytes"] = static_cast<double>(xml.size());
}

} // namespace

BENCHMARK(BM_IbusComponentTextDomains)->Arg(1900)->Unit(benchmark::kMillisecond);
