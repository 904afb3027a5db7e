# Mail filtering rules for the support team.
require ["fileinto", "reject", "vacation", "variables", "envelope",
         "imap4flags", "regex"];

/* Known spam senders go straight
   to the junk folder. */
if anyof (header :contains "X-Spam-Flag" "YES",
          address :domain :is "from" ["spam.example", "junk.example"]) {
    fileinto "Junk";
    stop;
}

# Sort mailing lists into their own folders
if header :matches "List-Id" "*<*.lists.example.org>" {
    set :lower "list" "${2}";
    fileinto "Lists/${list}";
    stop;
}

if allof (envelope :all :is "to" "support@example.org",
          not exists "In-Reply-To") {
    addflag "\\Flagged";
    fileinto "Support/New";
} elsif size :over 10M {
    reject text:
Your message is larger than 10 MB and was not delivered.
.. Please use the upload portal instead.
.
;
} elsif header :regex "subject" "^\\[ticket #([0-9]+)\\]" {
    fileinto "Support/Ticket-${1}";
} else {
    keep;
}

vacation :days 7 :subject "Out of office"
    :addresses ["me@example.org"]
    "I am away until Monday.";
