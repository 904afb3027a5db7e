-- A tiny task queue with priorities, written in MoonScript.
import insert, remove, sort from table
json = require "cjson"

class Task
  @count: 0

  new: (@name, @priority = 1, @action) =>
    @@count += 1
    @id = @@count

  run: (...) =>
    ok, err = pcall @action, ...
    unless ok
      print "task #{@name} (#{@id}) failed: #{err}"
    ok

  __tostring: => "Task<#{@name}:#{@priority}>"

class Queue extends Task
  new: =>
    super "queue", 0, -> nil
    @tasks = {}

  push: (task) =>
    insert @tasks, task
    sort @tasks, (a, b) -> a.priority > b.priority
    @

  drain: =>
    results = for task in *@tasks
      { name: task.name, ok: task\run! }
    @tasks = {}
    results

q = Queue!
q\push Task "backup", 3, -> os.execute "tar czf /tmp/backup.tgz ."
q\push Task("report", 0x2, -> print 'weekly report')
q\push Task "broken", 1.5, -> error "disk full"

switch #q.tasks
  when 0
    print "nothing to do"
  when 1, 2
    print "a few tasks"
  else
    print "#{#q.tasks} tasks queued"

summary = [r.name for r in *q\drain! when r.ok]
print json.encode { done: summary, total: Task.count, :summary }
with io.open "/tmp/queue.log", "a"
  \write table.concat(summary, ", "), "\n"
  \close!
