// A program that does nothing: linked with one layer whole and the layers
// under it, it shows that the layer calls nothing above itself.
int main()
{
    return 0;
}
