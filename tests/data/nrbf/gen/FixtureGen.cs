// Writes the reference record files under tests/data/nrbf/ with the runtime's BinaryFormatter, and
// reads a record file back and prints its values. See README.md beside this file.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

namespace Vunel.BaseLib.Framework
{
    // Plain fields with the record members' names, in declaration order; the base field is written
    // as "DataBase+DataFileName".
    [Serializable]
    public abstract class DataBase
    {
        private string DataFileName;
        protected DataBase(string fileName) { DataFileName = fileName; }
        public string FileName { get { return DataFileName; } }
    }

    [Serializable]
    public class ConfigData : DataBase
    {
        public Dictionary<string, object> m_Configs = new Dictionary<string, object>();
        public ConfigData() : base("Config.dat") {}
    }

    [Serializable]
    public class GameRewardData : DataBase
    {
        public Dictionary<string, DateTime> m_Rewarded = new Dictionary<string, DateTime>();
        public GameRewardData() : base("GameReward.dat") {}
    }

    public enum ScoreKey { None = 0, Count = 1, HitBullseye = 2, Score = 3 }

    [Serializable]
    public class Score
    {
        public Enum m_Key;
        public int m_Value;
        public bool IsNewBest;
        public int Best;
        public Score(Enum key) { m_Key = key; }
    }

    [Serializable]
    public sealed class ScoreData : DataBase
    {
        public Dictionary<Enum, Score> Scores = new Dictionary<Enum, Score>();
        public ScoreData() : base("Score.dat") {}
    }

    [Serializable]
    public class TimeData : DataBase
    {
        public DateTime m_Installation;
        public DateTime FirstStartupToday;
        public DateTime StartupDate;
        public DateTime m_Startup;
        public TimeSpan m_GameDuration;
        public TimeSpan TodayDuration;
        public TimeSpan TotalDuration;
        public DateTime AppContinue;
        public DateTime m_AppPause;
        public TimeData() : base("Time.dat") {}
    }
}

namespace FixtureGen
{
    using Vunel.BaseLib.Framework;

    static class Program
    {
        static DateTime Local(int y, int mo, int d, int h, int mi, int s)
        {
            return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Local);
        }

        static void Write(string dir, string name, object root)
        {
            var f = new BinaryFormatter();
            f.AssemblyFormat = FormatterAssemblyStyle.Simple;
            using (var s = File.Create(Path.Combine(dir, name))) f.Serialize(s, root);
        }

        static int Generate(string dir)
        {
            var config = new ConfigData();
            config.m_Configs.Add("Level", 3);
            config.m_Configs.Add("Vunel.BaseLib.Framework.Config.IsMute", false);
            config.m_Configs.Add("IsGDPRGDPRApplicable", true);
            config.m_Configs.Add("GDPRConsent", true);
            config.m_Configs.Add("GDPRIsBelowConsentAge", false);
            config.m_Configs.Add("UnpackByUpgradeCount", 2);
            config.m_Configs.Add("UnpackByRewardCount", 0);
            config.m_Configs.Add("cn.Vunel.PromotingApp.ClickBundleId", "com.example.puzzle");
            Write(dir, "Config.dat", config);

            Write(dir, "ConfigEmpty.dat", new ConfigData());

            var small = new ConfigData();
            small.m_Configs.Add("Level", 1);
            small.m_Configs.Add("Vunel.BaseLib.Framework.Config.IsMute", false);
            Write(dir, "ConfigSmall.dat", small);

            var score = new ScoreData();
            var s1 = new Score(ScoreKey.Score) { m_Value = 7, IsNewBest = false, Best = 12 };
            var s2 = new Score(ScoreKey.Count) { m_Value = 3, IsNewBest = true, Best = 3 };
            score.Scores.Add(s1.m_Key, s1);
            score.Scores.Add(s2.m_Key, s2);
            Write(dir, "Score.dat", score);

            Write(dir, "ScoreEmpty.dat", new ScoreData());

            var time = new TimeData();
            time.m_Installation = Local(2024, 3, 9, 9, 0, 0);
            time.FirstStartupToday = Local(2024, 3, 10, 8, 15, 30);
            time.StartupDate = Local(2024, 3, 10, 0, 0, 0);
            time.m_Startup = Local(2024, 3, 10, 14, 5, 0);
            time.m_GameDuration = TimeSpan.FromMinutes(20);
            time.TodayDuration = new TimeSpan(0, 45, 10);
            time.TotalDuration = new TimeSpan(1, 2, 3, 4);
            time.AppContinue = Local(2024, 3, 10, 14, 5, 1);
            time.m_AppPause = DateTime.MinValue;
            Write(dir, "Time.dat", time);

            Write(dir, "ListStrings.dat", new List<string> { "alpha", "beta", null, "alpha" });
            Write(dir, "ListInts.dat", new List<int> { 1, -2, 300000, 4, 5 });

            var reward = new GameRewardData();
            reward.m_Rewarded.Add("daily", Local(2024, 3, 10, 0, 1, 0));
            Write(dir, "GameReward.dat", reward);
            return 0;
        }

        static string Show(object v)
        {
            if (v == null) return "null";
            if (v is DateTime)
            {
                var d = (DateTime)v;
                return string.Format("DateTime({0:yyyy-MM-dd HH:mm:ss}, {1})", d, d.Kind);
            }
            return v.GetType().Name + "(" + v + ")";
        }

        static int Read(string path)
        {
            object root;
            using (var s = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(s);
            var list = root as System.Collections.IList;
            if (list != null)
            {
                Console.WriteLine("root " + root.GetType().Name);
                foreach (var v in list) Console.WriteLine("  " + Show(v));
                return 0;
            }
            Console.WriteLine("root " + root.GetType().FullName + " file " + ((DataBase)root).FileName);
            var c = root as ConfigData;
            if (c != null)
                foreach (var kv in c.m_Configs) Console.WriteLine("  " + kv.Key + " = " + Show(kv.Value));
            var r = root as GameRewardData;
            if (r != null)
                foreach (var kv in r.m_Rewarded) Console.WriteLine("  " + kv.Key + " = " + Show(kv.Value));
            var sc = root as ScoreData;
            if (sc != null)
                foreach (var kv in sc.Scores)
                    Console.WriteLine(string.Format("  {0}({1}) = key {2} value {3} new-best {4} best {5}",
                        kv.Key.GetType().Name, kv.Key, kv.Value.m_Key, kv.Value.m_Value, kv.Value.IsNewBest, kv.Value.Best));
            var t = root as TimeData;
            if (t != null)
            {
                foreach (var f in typeof(TimeData).GetFields())
                    Console.WriteLine("  " + f.Name + " = " + Show(f.GetValue(t)));
            }
            return 0;
        }

        static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "write") return Generate(args[1]);
            if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            Console.Error.WriteLine("usage: AppAssembly.exe write DIR | read FILE");
            return 2;
        }
    }
}
