<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom"
      xmlns:py="http://genshi.edgewall.org/"
      xmlns:xi="http://www.w3.org/2001/XInclude">
  <xi:include href="macros.xml" />
  <?python
    def iso(ts):
        return ts.strftime('%Y-%m-%dT%H:%M:%SZ')
  ?>
  <title>${blog.title}</title>
  <link href="${blog.url}" rel="alternate" />
  <updated>${iso(max(p.updated for p in posts))}</updated>
  <entry py:for="post in posts[:20]">
    <id>urn:uuid:${post.uuid}</id>
    <title type="text">$post.title</title>
    <link href="${blog.url}/${post.slug}" />
    <updated>${iso(post.updated)}</updated>
    <author py:if="post.author">
      <name>${post.author.name}</name>
      <email py:if="post.author.public_email">${post.author.email}</email>
    </author>
    <category py:for="tag in post.tags" term="${tag.slug}" label="$tag.name" />
    <summary py:strip="not post.summary">${post.summary}</summary>
    <py:choose test="post.format">
      <content py:when="'html'" type="html">${post.body_html}</content>
      <content py:otherwise="" type="text">${post.body}</content>
    </py:choose>
  </entry>
  <generator py:match="generator" uri="https://example.org/">Example</generator>
</feed>
