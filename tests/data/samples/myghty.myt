<%doc>
    Shows a user's profile with their recent posts.
</%doc>
<%args>
    user_id
    show_posts = True
    limit = 10
</%args>
<%python scope="init">
    import time
    user = db.users.get(int(user_id))
    if user is None:
        m.abort(404)
    posts = db.posts.recent(user.id, limit=limit) if show_posts else []
</%python>

<& header.myt, title="Profile of %s" % user.name &>

<div class="profile">
  <h2><% user.name | h %></h2>
  <p class="since">Member since <% time.strftime("%Y", user.joined) %></p>
% if posts:
  <ul>
%   for post in posts:
    <li><a href="/post/<% post.id %>"><% post.title | h %></a>
        (<% len(post.comments) %> comments)</li>
%   # end for
  </ul>
% else:
  <p>Nothing posted yet.</p>
% # end if
</div>

<&| box.myt, css="sidebar" &>
  Last seen <% user.last_seen or 'never' %>.
</&>

<%method title>
Profile: <% m.request_args.get('user_id', '?') %>
</%method>

<%def avatar>
<%args>size = 48</%args>
<img src="/avatars/<% user_id %>.png" width="<% size %>" height="<% size %>" />
</%def>
