/**
 * A tiny download queue built on GLib.
 */
using GLib;

namespace Demo {
    public errordomain QueueError {
        FULL,
        CANCELLED
    }

    [Compact]
    public class Job : Object {
        public string url { get; construct; }
        public int attempts { get; set; default = 0; }
        public signal void finished (bool ok);

        public Job (string url) {
            Object (url: url);
        }
    }

    public class Queue : Object {
        private const int MAX_JOBS = 0x20;
        private GenericArray<Job> jobs = new GenericArray<Job> ();
        private double progress = 0.0;

        public void add (owned Job job) throws QueueError requires (job.url != "") {
            if (jobs.length >= MAX_JOBS) {
                throw new QueueError.FULL ("queue is full (%d jobs)", jobs.length);
            }
            jobs.add ((owned) job);
        }

        public async void run () {
            foreach (unowned Job job in jobs.data) {
                job.attempts++;
                progress += 1.0 / jobs.length;
                stdout.printf (@"fetching $(job.url) [$(job.attempts)] $progress\n");
                Idle.add (run.callback);
                yield;
                job.finished (true);
            }
        }
    }
}

int main (string[] args) {
    var queue = new Demo.Queue ();
    try {
        queue.add (new Demo.Job ("https://example.org/a.tar.gz"));
    } catch (Demo.QueueError e) {
        printerr ("error: %s\n", e.message);
        return 1;
    }
    var loop = new MainLoop ();
    queue.run.begin ((obj, res) => { queue.run.end (res); loop.quit (); });
    loop.run ();
    return 0;
}
