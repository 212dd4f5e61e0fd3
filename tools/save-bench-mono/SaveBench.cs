// Times the class library's BinaryFormatter (Mono) on the eight saved records, as the game's
// bench/save times its own save code: every slot from its record to Base64 text, and back.
//
//   mono Assembly-CSharp.exe <folder of <Slot>.populated.b64 files>
//
// Prints "save_us <median microseconds for all eight>" and "load_us <...>" on stdout, then
// "save_us.<Slot> <median microseconds for that slot>" and "load_us.<Slot> <...>". Each
// record is read from its stream first and written again; a stream that does not come back
// byte for byte ends the run with status 2, so both sides time the same bytes.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveBench
{
    static readonly string[] Slots =
        { "TimeStampData", "CityData", "PlayerData", "AllObjects", "TutorialProgress", "globalSettings", "leagueData", "pawnShopData" };

    static string Save(object record)
    {
        using (var ms = new MemoryStream())
        {
            new BinaryFormatter().Serialize(ms, record);
            return Convert.ToBase64String(ms.ToArray());
        }
    }

    static object Load(string text)
    {
        using (var ms = new MemoryStream(Convert.FromBase64String(text)))
            return new BinaryFormatter().Deserialize(ms);
    }

    // Median over rounds of the microseconds one call of `all` takes, each round long enough
    // for the clock.
    static double Median(Action all)
    {
        for (int i = 0; i < 200; i++) all();  // warm up the JIT and the formatter's caches
        var rounds = new List<double>();
        var watch = new Stopwatch();
        for (int r = 0; r < 21; r++)
        {
            const int calls = 100;
            watch.Restart();
            for (int i = 0; i < calls; i++) all();
            rounds.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / calls);
        }
        rounds.Sort();
        return rounds[rounds.Count / 2];
    }

    public static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: <folder of <Slot>.populated.b64 files>");
            return 1;
        }
        var texts = Slots.Select(s => File.ReadAllText(Path.Combine(args[0], s + ".populated.b64")).Trim()).ToArray();
        var records = texts.Select(Load).ToArray();
        for (int i = 0; i < Slots.Length; i++)
            if (Save(records[i]) != texts[i])
            {
                Console.Error.WriteLine("the formatter does not write " + Slots[i] + " back byte for byte");
                return 2;
            }
        string sink = null;
        object sinkObject = null;
        double save = Median(() => { foreach (var r in records) sink = Save(r); });
        double load = Median(() => { foreach (var t in texts) sinkObject = Load(t); });
        var invariant = System.Globalization.CultureInfo.InvariantCulture;
        Console.WriteLine("save_us " + save.ToString("F1", invariant));
        Console.WriteLine("load_us " + load.ToString("F1", invariant));
        for (int i = 0; i < Slots.Length; i++)
        {
            var record = records[i];
            var text = texts[i];
            double slotSave = Median(() => { sink = Save(record); });
            double slotLoad = Median(() => { sinkObject = Load(text); });
            Console.WriteLine("save_us." + Slots[i] + " " + slotSave.ToString("F2", invariant));
            Console.WriteLine("load_us." + Slots[i] + " " + slotLoad.ToString("F2", invariant));
        }
        GC.KeepAlive(sink);
        GC.KeepAlive(sinkObject);
        return 0;
    }
}
