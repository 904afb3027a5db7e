# Chat bot plugin: greets people and keeps a small karma table.
###
  Commands:
    bot karma <name>   - show karma
    <name>++ / <name>-- - change it
###

{EventEmitter} = require 'events'
MAX_KARMA = 1_000
ratio = 0.5e1
mask = 0xFF

class Karma extends EventEmitter
  constructor: (@robot, @scores = {}) ->
    super()
    @robot.brain.on 'loaded', => @scores = @robot.brain.data.karma ? {}

  bump: (name, delta = 1) ->
    @scores[name] = (@scores[name] or 0) + delta
    @scores[name] = MAX_KARMA if @scores[name] > MAX_KARMA
    @emit 'changed', name, @scores[name]
    @scores[name]

  top: (n = 3) ->
    entries = ([name, score] for own name, score of @scores when score isnt 0)
    entries.sort (a, b) -> b[1] - a[1]
    entries[0...n]

pattern = /^(\w+)(\+\+|--)$/i
mention = ///
  @(\w+)      # the user name
  \s* #{ratio}
///g

module.exports = (robot) ->
  karma = new Karma robot

  robot.hear pattern, (res) ->
    [_, name, op] = res.match
    score = karma.bump name, if op is '++' then 1 else -1
    res.send "#{name} now has #{score} point#{if score is 1 then '' else 's'}"

  robot.respond /karma (\S+)?/, (res) ->
    unless res.match[1]?
      lines = ("#{i + 1}. #{n}: #{s}" for [n, s], i in karma.top())
      return res.send lines.join('\n')
    res.send """
      Karma for #{res.match[1]}: #{karma.scores[res.match[1]] ? 0}
      Half of that is #{karma.scores[res.match[1]] / 2}
    """

  robot.on 'error', (err) -> console.error 'karma failed:', err.message
