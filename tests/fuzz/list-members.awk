# Reads the public record headers and writes "QX_RECORD(Name, r.member, ...)" for each struct, so that no list of
# members has to be kept by hand.
/^struct [A-Za-z0-9]+ \{/ { record = $2; members = "" }
record && match($0, /^  [A-Za-z0-9]+ [A-Za-z0-9]+[[;]/) { sub(/[[;].*/, "", $2); members = members ", r." $2 }
record && /^\};/ { if (members) print "QX_RECORD(" record members ")"; record = "" }
